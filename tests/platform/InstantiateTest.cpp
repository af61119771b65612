/*
 * Checks what a copy of an object tree keeps, what it leaves behind and when its components wake.
 * BuildCrate makes a tree whose Holders refer to objects inside and outside it; the tests copy it
 * with Instantiate, either from the scene or from a template, and compare copy and original. SetUp
 * makes the outside object first, because BuildCrate wires references to it. Other tests take the
 * two steps apart with CloneDetached and Adopt, place a copy under a parent, and copy a component
 * whose class is not registered.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace enginetest {
namespace {

using engine::Handle;
using engine::SceneObject;
using engine::WiredCall;
using ::testing::ElementsAre;

// Not registered: a copy cannot make one.
class Unregistered : public engine::Component {};

class InstantiateTest : public EngineTest {
 protected:
  // Makes `root` a crate (tag "Pickup", layer 3, a turned and scaled pose) with an inactive child
  // "Lid" and a child "Body" whose Holder is disabled; the Holders reference objects inside and
  // outside the tree.
  SceneObject* BuildCrate(SceneObject* root) {
    // The values from here on differ from one object to the next, so that a copy which mixed up
    // root, lid and body would show.
    root->SetTag("Pickup");
    root->SetLayer(3);
    root->transform().localPosition = {1, 2, 3};
    root->transform().SetLocalEulerAngles({0, 90, 0});
    root->transform().localScale = {2, 2, 2};
    SceneObject& lid = Child(*root, "Lid");
    lid.SetActive(false);
    lid.SetLayer(5);
    lid.transform().localPosition = {0, 1, 0};
    SceneObject& body = Child(*root, "Body");
    body.SetTag("Solid");

    auto* rootHolder = root->AddComponent<Holder>();
    auto* lidHolder = lid.AddComponent<Holder>();
    auto* bodyHolder = body.AddComponent<Holder>();
    // The component is disabled while its object stays active, which lets the tests tell the two
    // flags apart: Lid has it the other way round.
    bodyHolder->SetEnabled(false);
    rootHolder->number = 7;
    rootHolder->note = "fragile";
    rootHolder->object = Handle<SceneObject>(&body);   // inside the tree
    rootHolder->peer = Handle<Holder>(lidHolder);      // inside the tree
    lidHolder->object = Handle<SceneObject>(outside);  // outside the tree
    lidHolder->peer = Handle<Holder>(outsideHolder);   // outside the tree
    // References that point up the tree or back to their own component need the same remapping as
    // those that point down to a child.
    bodyHolder->object = Handle<SceneObject>(root);    // the root itself
    bodyHolder->peer = Handle<Holder>(bodyHolder);     // itself

    auto add = [&](Holder& target, int amount) {
      WiredCall call;
      call.component = Handle<engine::Component>(&target);
      call.object = Handle<SceneObject>(&target.sceneObject());
      // The result of Of is used without a check, so Holder has to be registered before this runs.
      call.operation = registry.Of<Holder>()->FindOperation("Add");
      call.argument = amount;
      return call;
    };
    rootHolder->onFire.AddWired(add(*bodyHolder, 1));
    rootHolder->onFire.AddWired(add(*outsideHolder, 10));
    // This call has no component and no operation, only an object and a bool. Firing it sets the
    // object's active flag, which is how the copied lid gets switched on later.
    WiredCall show;
    show.object = Handle<SceneObject>(&lid);
    show.argument = true;
    rootHolder->onFire.AddWired(show);
    // Added in code rather than wired, so it must not appear in a copy: firing the copy's event
    // leaves this text out of the journal.
    rootHolder->onFire.AddListener([this] { journal.push_back("original's listener"); });
    return root;
  }

  void SetUp() override {
    outside = engine.CreateObject("Outside");
    outsideHolder = outside->AddComponent<Holder>();
    // Of the Holders in these tests only this one is given the journal, so an Add on any other
    // shows in its number alone.
    outsideHolder->journal = &journal;
  }

  SceneObject* outside = nullptr;
  Holder* outsideHolder = nullptr;
};

TEST_F(InstantiateTest, CopyKeepsNamesFlagsPosesAndFields) {
  SceneObject* original = BuildCrate(engine.CreateObject("Crate"));
  SceneObject* copy = engine.Instantiate(*original);

  // Only the root's name gets the suffix; the children keep theirs, as the checks on "Lid" and
  // "Body" show.
  EXPECT_EQ(copy->name(), "Crate(Clone)");
  EXPECT_EQ(copy->Path(), "Crate(Clone)");
  EXPECT_EQ(copy->scene(), &engine.activeScene());
  ASSERT_EQ(copy->childCount(), 2u);
  SceneObject* lid = copy->child(0);
  SceneObject* body = copy->child(1);
  EXPECT_EQ(lid->name(), "Lid");
  EXPECT_EQ(body->name(), "Body");
  EXPECT_EQ(copy->tag(), "Pickup");
  EXPECT_EQ(body->tag(), "Solid");
  EXPECT_EQ(copy->layer(), 3);
  EXPECT_EQ(lid->layer(), 5);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(lid->activeSelf());
  EXPECT_EQ(copy->transform().localPosition, original->transform().localPosition);
  EXPECT_EQ(copy->transform().localRotation, original->transform().localRotation);
  EXPECT_EQ(copy->transform().localScale, original->transform().localScale);
  EXPECT_EQ(lid->transform().localPosition, glm::vec3(0, 1, 0));

  auto* holder = copy->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder, original->GetComponent<Holder>());
  EXPECT_EQ(holder->number, 7);
  EXPECT_EQ(holder->note, "fragile");
  EXPECT_TRUE(holder->enabled());
  EXPECT_FALSE(body->GetComponent<Holder>()->enabled());
  EXPECT_EQ(holder->journal, nullptr) << "only registered fields are copied";
}

TEST_F(InstantiateTest, ReferencesIntoTheTreeMoveToTheCopyAndOthersStay) {
  SceneObject* original = BuildCrate(engine.CreateObject("Crate"));
  SceneObject* copy = engine.Instantiate(*original);
  SceneObject* lid = copy->child(0);
  SceneObject* body = copy->child(1);
  auto* rootHolder = copy->GetComponent<Holder>();
  auto* lidHolder = lid->GetComponent<Holder>();
  auto* bodyHolder = body->GetComponent<Holder>();

  // Each reference is followed from the copy's side: body, lid and root must now be the copied
  // ones, while outside and outsideHolder are the very same objects as before.
  EXPECT_EQ(rootHolder->object.Get(), body);
  EXPECT_EQ(rootHolder->peer.Get(), lidHolder);
  EXPECT_EQ(lidHolder->object.Get(), outside);
  EXPECT_EQ(lidHolder->peer.Get(), outsideHolder);
  EXPECT_EQ(bodyHolder->object.Get(), copy);
  EXPECT_EQ(bodyHolder->peer.Get(), bodyHolder);

  const auto& wired = rootHolder->onFire.wired();
  ASSERT_EQ(wired.size(), 3u);
  // The wired calls keep their order: Add(1) on the body, Add(10) on the outside holder, then the
  // lid's switch.
  EXPECT_EQ(wired[0].component.Get(), bodyHolder);
  EXPECT_EQ(wired[0].object.Get(), body);
  EXPECT_EQ(wired[1].component.Get(), outsideHolder);
  EXPECT_EQ(wired[2].object.Get(), lid);
  EXPECT_EQ(rootHolder->onFire.listenerCount(), 0u) << "run-time listeners belong to the original's code";

  // Firing the copy proves that the remapped calls really land there. The copied body goes from 0
  // to 1 and the copied lid becomes active, while the original's body stays at 0 and its lid
  // inactive. The outside holder is shared, so it gets the 10.
  rootHolder->Fire();
  EXPECT_EQ(bodyHolder->number, 1);
  EXPECT_EQ(original->child(1)->GetComponent<Holder>()->number, 0);
  EXPECT_EQ(outsideHolder->number, 10);
  EXPECT_TRUE(lid->activeSelf());
  EXPECT_FALSE(original->child(0)->activeSelf());
  EXPECT_THAT(journal, ElementsAre("Outside.Add(10)"));
}

TEST_F(InstantiateTest, CopyOfATemplateWakesWhenAdoptedIntoTheScene) {
  // The engine takes ownership of the template; the returned pointer is only for filling it in.
  SceneObject* templ = engine.AddTemplate("Crate", std::make_unique<SceneObject>(engine, "Crate"));
  BuildCrate(templ);
  auto* templateHolder = templ->GetComponent<Holder>();
  EXPECT_FALSE(templateHolder->awake()) << "templates sleep";

  SceneObject* copy = engine.Instantiate(*engine.FindTemplate("Crate"));
  auto* holder = copy->GetComponent<Holder>();
  // Awake has already run when Instantiate returns, with no frame in between; started() is checked
  // only after Frames(1).
  EXPECT_TRUE(holder->awake());
  EXPECT_TRUE(holder->isActiveAndEnabled());
  EXPECT_FALSE(copy->child(0)->GetComponent<Holder>()->awake()) << "the inactive child sleeps";
  // A disabled component on an active object still wakes; it is just not enabled. One on an
  // inactive object, like the lid's, does not even wake.
  EXPECT_TRUE(copy->child(1)->GetComponent<Holder>()->awake());
  EXPECT_FALSE(copy->child(1)->GetComponent<Holder>()->isActiveAndEnabled()) << "its component was disabled";
  Frames(1);
  EXPECT_TRUE(holder->started());
  EXPECT_FALSE(templateHolder->awake());
  EXPECT_FALSE(templateHolder->started());
  EXPECT_EQ(holder->object.Get(), copy->child(1)) << "references inside a template move to the copy";
  // The template carries the same tag, yet the search gives the copy.
  EXPECT_EQ(engine.FindWithTag("Pickup"), copy);
}

TEST_F(InstantiateTest, DetachedCopySleepsUntilAdopted) {
  SceneObject* original = engine.CreateObject("Guard");
  Recorder& recorder = Record(*original, "Guard");
  // The label is changed only while the clone is made, so that the copy's journal entries start
  // with "Copy." and can be told from those of the original.
  recorder.label = "Copy";
  std::unique_ptr<SceneObject> detached = engine.CloneDetached(*original);
  recorder.label = "Guard";
  EXPECT_EQ(detached->name(), "Guard");
  auto* copy = detached->GetComponent<Recorder>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->label, "Copy");
  // Set by hand so that the copy can write to the journal; without that, finding no "Copy."
  // entries would prove nothing.
  copy->journal = &journal;
  journal.clear();
  Frames(1);
  EXPECT_THAT(Matching("Copy."), testing::IsEmpty());

  SceneObject* inactiveParent = engine.CreateObject("Off");
  inactiveParent->SetActive(false);
  // Ownership moves to the engine here, so from now on the object is reached through the returned
  // pointer.
  SceneObject* adopted = engine.Adopt(std::move(detached), inactiveParent);
  EXPECT_THAT(Matching("Copy."), testing::IsEmpty()) << "adopted under an inactive parent it still sleeps";
  // Without the inactive parent the copy becomes active, and only now do its callbacks run, each
  // of them once.
  adopted->SetParent(nullptr);
  Frames(1);
  EXPECT_THAT(Matching("Copy."), ElementsAre("Copy.Awake", "Copy.OnEnable", "Copy.Start"));
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsTheLocalPose) {
  SceneObject* parent = engine.CreateObject("Shelf");
  parent->transform().localPosition = {10, 0, 0};
  SceneObject* original = engine.CreateObject("Box");
  original->transform().localPosition = {0, 1, 0};
  SceneObject* copy = engine.Instantiate(*original, parent);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->Path(), "Shelf/Box(Clone)");
  // The local (0, 1, 0) is kept and the shelf adds (10, 0, 0). Had the copy kept its world
  // position instead, this would read (0, 1, 0).
  EXPECT_EQ(copy->transform().position(), glm::vec3(10, 1, 0));
}

TEST_F(InstantiateTest, UnregisteredComponentIsLeftOutWithAWarning) {
  SceneObject* original = engine.CreateObject("Mixed");
  original->AddComponent<Unregistered>();
  original->AddComponent<Holder>()->number = 3;
  SceneObject* copy = engine.Instantiate(*original);
  // Only the Holder is left: the component that cannot be made is skipped, and the copying goes on
  // with the next one.
  ASSERT_EQ(copy->components().size(), 1u);
  EXPECT_EQ(copy->GetComponent<Holder>()->number, 3);
  EXPECT_EQ(log.Count("warning: Instantiate: 'Mixed' has a component of unregistered class"), 1);
}

}  // namespace
}  // namespace enginetest
