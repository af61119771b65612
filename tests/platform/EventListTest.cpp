/*
 * Checks how an event list runs its two kinds of entries: wired calls, which name a target and an
 * argument as data, and listeners, which are plain functions or methods bound to an owner. Targets
 * and listeners write to the fixture's journal, so the order of its lines shows what Invoke ran
 * and when. Other tests change the list or destroy targets, before or during an Invoke, and check
 * which entries still run. Destruction takes effect only at the end of a frame, so those tests
 * step the engine before invoking again.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace enginetest {
namespace {

using engine::EventList;
using engine::Handle;
using engine::SceneObject;
using engine::Value;
using engine::WiredCall;
using ::testing::ElementsAre;

// Adds builders for the two forms of wired call and a list to put them in. The list belongs to the
// derived class, so it is destroyed before the engine and journal of the base.
class EventListTest : public EngineTest {
 protected:
  Holder& MakeHolder(const std::string& name) {
    Holder* holder = engine.CreateObject(name)->AddComponent<Holder>();
    holder->journal = &journal;
    return *holder;
  }
  // Builds a call to a component's operation, found by its registered name. The object handle is
  // filled in as well, but it is the operation that sets this form apart from a call on the object
  // itself.
  WiredCall AddCall(Holder& target, int amount) {
    WiredCall call;
    call.component = Handle<engine::Component>(&target);
    call.object = Handle<SceneObject>(&target.sceneObject());
    call.operation = registry.Of<Holder>()->FindOperation("Add");
    call.argument = amount;
    return call;
  }
  // With neither component nor operation set, the call acts on the object: its argument becomes
  // the active flag.
  static WiredCall SetActiveCall(SceneObject& target, Value argument) {
    WiredCall call;
    call.object = Handle<SceneObject>(&target);
    call.argument = argument;
    return call;
  }
  EventList list;
};

TEST_F(EventListTest, WiredCallsRunFirstInOrderThenListenersInOrderAdded) {
  Holder& a = MakeHolder("A");
  Holder& b = MakeHolder("B");
  list.AddListener([&] { journal.push_back("listener 1"); });
  // B is wired before A although A was created first, so the expected order can only come from the
  // order of adding.
  list.AddWired(AddCall(b, 2));
  list.AddWired(AddCall(a, 1));
  list.AddListener([&] { journal.push_back("listener 2"); });
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("B.Add(2)", "A.Add(1)", "listener 1", "listener 2"));
  EXPECT_EQ(a.number, 1);
  EXPECT_EQ(b.number, 2);
}

TEST_F(EventListTest, RemovingListenersKeepsWiredCalls) {
  Holder& a = MakeHolder("A");
  list.AddWired(AddCall(a, 1));
  int first = list.AddListener([&] { journal.push_back("first"); });
  list.AddListener([&] { journal.push_back("second"); });
  list.RemoveListener(first);
  list.RemoveListener(12345);  // unknown ids are ignored
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("A.Add(1)", "second"));

  journal.clear();
  list.RemoveAllListeners();
  EXPECT_EQ(list.listenerCount(), 0u);
  // A list counts as empty only without wired calls too, although listenerCount leaves them out.
  EXPECT_FALSE(list.empty());
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("A.Add(1)"));
}

TEST_F(EventListTest, CallsWhoseTargetWasDestroyedAreSkipped) {
  Holder& gone = MakeHolder("Gone");
  Holder& stays = MakeHolder("Stays");
  SceneObject* goneObject = engine.CreateObject("GoneObject");
  list.AddWired(AddCall(gone, 1));
  list.AddWired(SetActiveCall(*goneObject, false));
  list.AddWired(AddCall(stays, 2));
  // Covers both ways to lose a target: here just the component goes while its object stays, below
  // a whole object goes.
  engine.Destroy(&gone);
  engine.Destroy(goneObject);
  Frames(1);

  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("Stays.Add(2)"));
  // Run reports whether the call was carried out. Dead calls keep their place in wired(), so the
  // indexes still match the order of adding.
  EXPECT_FALSE(EventList::Run(list.wired()[0]));
  EXPECT_FALSE(EventList::Run(list.wired()[1]));
  EXPECT_TRUE(EventList::Run(list.wired()[2]));
}

// A listener bound to its owner stops with it: no call into a destroyed component, and the list
// no longer counts it, while the listeners of no owner and of other owners go on.
TEST_F(EventListTest, ListenersBoundToAnOwnerDropOutWhenTheOwnerGoes) {
  Holder& gone = MakeHolder("Gone");
  Holder& stays = MakeHolder("Stays");
  gone.onFire.AddListener([&] { journal.push_back("Gone fired"); });
  stays.onFire.AddListener([&] { journal.push_back("Stays fired"); });
  list.AddListener(gone, &Holder::Fire);
  list.AddListener([&] { journal.push_back("free"); });
  list.AddListener(stays, &Holder::Fire);
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("Gone fired", "free", "Stays fired"));
  EXPECT_EQ(list.listenerCount(), 3u);

  journal.clear();
  engine.Destroy(&gone);
  Frames(1);
  // Checked before the next Invoke, so the count must drop without an Invoke to clear out the dead
  // listener.
  EXPECT_EQ(list.listenerCount(), 2u);
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("free", "Stays fired"));
}

TEST_F(EventListTest, ListenerAddedDuringInvokeFirstRunsNextTime) {
  bool added = false;
  list.AddListener([&] {
    journal.push_back("adder");
    // Without this flag the second Invoke would add yet another listener.
    if (!added) {
      added = true;
      list.AddListener([&] { journal.push_back("late"); });
    }
  });
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("adder"));
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("adder", "adder", "late"));
}

TEST_F(EventListTest, ListenerRemovedDuringInvokeByAnotherDoesNotRunAndTheRestDo) {
  // Declared ahead of the lambda, which captures it by reference: the id is assigned only when the
  // second listener is added, and is read later, during Invoke.
  int second = 0;
  list.AddListener([&] {
    journal.push_back("first");
    list.RemoveListener(second);
  });
  second = list.AddListener([&] { journal.push_back("second"); });
  list.AddListener([&] { journal.push_back("third"); });
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("first", "third"));
}

TEST_F(EventListTest, ListenerRemovingItselfLetsTheOthersRun) {
  int self = 0;
  // The lambda reads its own id through the reference, which AddListener has filled in by the time
  // Invoke runs it.
  self = list.AddListener([&] {
    journal.push_back("once");
    list.RemoveListener(self);
  });
  list.AddListener([&] { journal.push_back("always"); });
  list.Invoke();
  list.Invoke();
  EXPECT_THAT(journal, ElementsAre("once", "always", "always"));
}

TEST_F(EventListTest, ObjectCallSetsTheActiveFlag) {
  SceneObject* target = engine.CreateObject("Target");
  Record(*target, "T");
  // The target is already active, so adding the recorder has written Awake and OnEnable; they are
  // dropped here.
  journal.clear();
  EventList off, on, missing;
  off.AddWired(SetActiveCall(*target, false));
  on.AddWired(SetActiveCall(*target, true));
  missing.AddWired(SetActiveCall(*target, Value{}));

  off.Invoke();
  EXPECT_FALSE(target->activeSelf());
  // Switching on again before the last call matters: otherwise the object would already be off and
  // the missing argument would show no effect.
  on.Invoke();
  EXPECT_TRUE(target->activeSelf());
  missing.Invoke();
  EXPECT_FALSE(target->activeSelf()) << "without a bool argument the call switches the object off";
  EXPECT_THAT(journal, ElementsAre("T.OnDisable", "T.OnEnable", "T.OnDisable"));
}

TEST_F(EventListTest, InheritedOperationOfTheRootClass) {
  Holder& holder = MakeHolder("H");
  WiredCall call;
  call.component = Handle<engine::Component>(&holder);
  call.object = Handle<SceneObject>(&holder.sceneObject());
  // Holder does not register this operation itself, so finding it shows that the lookup also
  // covers what a class inherits.
  call.operation = registry.Of<Holder>()->FindOperation("SetEnabled");
  // Stops the test here if the lookup fails, since a call without an operation would no longer
  // test this case.
  ASSERT_NE(call.operation, nullptr);
  call.argument = false;
  list.AddWired(call);
  list.Invoke();
  EXPECT_FALSE(holder.enabled());
}

}  // namespace
}  // namespace enginetest
