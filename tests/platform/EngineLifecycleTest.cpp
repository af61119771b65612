/*
 * Checks the order and timing of component lifecycle callbacks by running an engine frame by frame
 * and comparing a journal of calls with the expected list. Recorder components append each
 * callback to the journal, and a hook can then act from inside that callback, for example to
 * disable or destroy something. Staged objects stay asleep until LoadStaged puts them into the
 * scene; Frames then steps the engine. The journal accumulates until it is cleared, so an
 * expectation covers everything since the last clear. The last tests build an engine of their own
 * to observe its teardown or its clock.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace enginetest {
namespace {

using engine::Handle;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EngineLifecycleTest = EngineTest;

TEST_F(EngineLifecycleTest, SceneLoadWakesEveryObjectBeforeAnyStarts) {
  SceneObject& a = Stage("A");
  Record(a, "A");
  Record(Child(a, "A1"), "A1");
  Record(Stage("B"), "B");
  EXPECT_THAT(journal, IsEmpty()) << "staged objects are asleep";

  LoadStaged();
  EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"));
  journal.clear();
  // Start is held back from the load to the next frame, so by then every object of the scene has
  // had Awake and OnEnable.
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("A.Start", "A1.Start", "B.Start"));
}

TEST_F(EngineLifecycleTest, ComponentsWakeWhenTheObjectAndAllAncestorsAreActive) {
  SceneObject& grand = Stage("Grand");
  SceneObject& parent = Child(grand, "Parent");
  SceneObject& leaf = Child(parent, "Leaf");
  Record(leaf, "Leaf");
  grand.SetActive(false);
  LoadStaged();
  Frames(2);
  EXPECT_THAT(journal, IsEmpty()) << "an object under an inactive ancestor sleeps";

  // The parent goes off before the grandparent comes on, so the leaf never has a fully active
  // chain above it and nothing may wake in between.
  parent.SetActive(false);
  grand.SetActive(true);
  Frames(1);
  EXPECT_THAT(journal, IsEmpty()) << "its parent is still off";

  // This completes the active chain, and the leaf wakes inside SetActive itself; only Start needs
  // a frame.
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("Leaf.Awake", "Leaf.OnEnable"));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("Leaf.Awake", "Leaf.OnEnable", "Leaf.Start"));
}

TEST_F(EngineLifecycleTest, DeactivatingAParentDisablesChildrenAndReactivationOnlyEnables) {
  SceneObject& parent = Stage("Parent");
  Record(parent, "P");
  Record(Child(parent, "Child"), "C");
  LoadStaged();
  Frames(1);
  journal.clear();

  parent.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("P.OnDisable", "C.OnDisable"));
  // Switching off the parent leaves the child's own flag alone. That flag is what lets the child
  // come back when the parent is switched on again.
  EXPECT_FALSE(parent.child(0)->activeInHierarchy());
  EXPECT_TRUE(parent.child(0)->activeSelf());
  journal.clear();

  parent.SetActive(true);
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("P.OnEnable", "C.OnEnable")) << "no second Awake or Start";
}

TEST_F(EngineLifecycleTest, DisabledComponentAwakesButIsEnabledOnlyWhenSwitchedOn) {
  SceneObject& object = Stage("O");
  Recorder& recorder = Record(object, "R", engine::kUpdate);
  // Disabled while still staged, so at load the component gets Awake, which depends on the object
  // being active, but not OnEnable, which also needs the component enabled.
  recorder.SetEnabled(false);
  LoadStaged();
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("R.Awake"));
  EXPECT_FALSE(recorder.isActiveAndEnabled());

  recorder.SetEnabled(true);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("R.Awake", "R.OnEnable", "R.Start", "R.Update"));
}

// A component that switches itself off inside one of its own callbacks.
struct SelfDisableCase {
  const char* call;
  std::vector<std::string> expected;  // its calls over three frames
};

TEST_F(EngineLifecycleTest, ComponentDisablingItselfInACallback) {
  // The recorder writes its line before the hook runs, so OnDisable follows the callback that
  // caused it. Disabling in Awake comes before OnEnable, so there is no OnDisable to pair with it;
  // disabling in Start already suppresses the Update of that same frame.
  const std::vector<SelfDisableCase> cases = {
      {"Awake", {"Awake"}},
      {"OnEnable", {"Awake", "OnEnable", "OnDisable"}},
      {"Start", {"Awake", "OnEnable", "Start", "OnDisable"}},
      {"Update", {"Awake", "OnEnable", "Start", "Update", "OnDisable"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const std::string label = std::string("OffIn") + c.call;
    // The journal is not cleared between cases, so each case uses its own label and Matching picks
    // out its lines by that prefix.
    Recorder& recorder = Record(Stage(label), label, engine::kUpdate);
    recorder.hook = [&c](Recorder& self, const std::string& call) {
      if (call == c.call) self.SetEnabled(false);
    };
    LoadStaged();
    Frames(3);
    Journal expected;
    for (const auto& call : c.expected) expected.push_back(label + "." + call);
    EXPECT_EQ(Matching(label + "."), expected);
    EXPECT_FALSE(recorder.isActiveAndEnabled());
  }
}

TEST_F(EngineLifecycleTest, ComponentEnabledOrAddedDuringUpdateFirstUpdatesNextFrame) {
  SceneObject& object = Stage("O");
  Recorder& driver = Record(object, "Driver", engine::kUpdate);
  // Subscribing to LateUpdate as well shows that a component enabled in the Update phase of frame
  // 2 also misses the later phase of that frame.
  Recorder& sleeper = Record(object, "Sleeper", engine::kUpdate | engine::kLateUpdate);
  sleeper.SetEnabled(false);
  driver.hook = [&](Recorder&, const std::string& call) {
    // Limits the change to one frame; without the frame check every later Update would add another
    // component.
    if (call != "Update" || engine.time().frameCount != 2) return;
    sleeper.SetEnabled(true);
    Record(object, "Added", engine::kUpdate | engine::kLateUpdate);
  };
  LoadStaged();
  MarkedFrames(3);
  // In frame 3 both pending Starts run before any Update, even before that of Driver, which
  // started long ago.
  EXPECT_THAT(journal, ElementsAre("Driver.Awake", "Driver.OnEnable", "Sleeper.Awake",  //
                                   "frame 1", "Driver.Start", "Driver.Update",          //
                                   "frame 2", "Driver.Update", "Sleeper.OnEnable", "Added.Awake", "Added.OnEnable",
                                   "frame 3", "Sleeper.Start", "Added.Start", "Driver.Update", "Sleeper.Update",
                                   "Added.Update", "Sleeper.LateUpdate", "Added.LateUpdate"));
}

TEST_F(EngineLifecycleTest, FrameCallbackOrder) {
  Record(Stage("O"), "R", kFrameCallbacks);
  LoadStaged();
  // A frame of 0.02 s is exactly one fixed step. The default frame of 1/60 s, about 0.0167 s,
  // would not fill a step and would give no FixedUpdate.
  Frames(1, 0.02f);
  EXPECT_THAT(journal, ElementsAre("R.Awake", "R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"));
}

TEST_F(EngineLifecycleTest, DestroyWaitsForTheEndOfTheFrameAndDisablesBeforeDestroying) {
  SceneObject& parent = Stage("Parent");
  Recorder& killer = Record(parent, "P", engine::kUpdate);
  Record(Child(parent, "Child"), "C");
  Recorder& watcher = Record(Stage("Watcher"), "W", engine::kLateUpdate);
  // Handles can still be asked whether their object is alive after it is destroyed, when the
  // references above can no longer be used.
  Handle<SceneObject> parentHandle(&parent);
  Handle<SceneObject> childHandle(parent.child(0));
  killer.hook = [&](Recorder&, const std::string& call) {
    // Waiting for frame 2 keeps Awake, OnEnable and Start out of the journal, which is cleared
    // after frame 1.
    if (call == "Update" && engine.time().frameCount == 2) engine.Destroy(&parent);
  };
  bool parentSeenInLateUpdate = false;
  watcher.hook = [&](Recorder&, const std::string& call) {
    if (call == "LateUpdate" && engine.time().frameCount == 2) parentSeenInLateUpdate = parentHandle.Alive();
  };
  LoadStaged();
  Frames(1);
  journal.clear();

  Frames(1);
  EXPECT_TRUE(parentSeenInLateUpdate) << "the object lives until the end of the frame";
  // OnDisable goes from parent to child, but OnDestroy from child to parent, so a parent is still
  // there while its children are destroyed.
  EXPECT_THAT(journal,
              ElementsAre("P.Update", "W.LateUpdate", "P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"));
  EXPECT_FALSE(parentHandle.Alive());
  EXPECT_FALSE(childHandle.Alive());
  EXPECT_EQ(engine.activeScene().roots().size(), 1u);
}

TEST_F(EngineLifecycleTest, DestroyOutsideAFrameWaitsForTheNextFrame) {
  // CreateObject puts the object straight into the scene, so the recorder gets Awake and OnEnable
  // on being added, before Destroy is called.
  SceneObject* object = engine.CreateObject("O");
  Recorder& recorder = Record(*object, "R");
  Handle<Recorder> handle(&recorder);
  engine.Destroy(&recorder);
  EXPECT_TRUE(handle.Alive());
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "a component pending destruction is not found";
  Frames(1);
  EXPECT_FALSE(handle.Alive());
  EXPECT_THAT(journal, ElementsAre("R.Awake", "R.OnEnable", "R.Start", "R.OnDisable", "R.OnDestroy"))
      << "it lives, and starts, until the end of the frame";
  // Only the component was destroyed; its object stays and can still be queried.
  EXPECT_EQ(object->components().size(), 0u);
}

TEST_F(EngineLifecycleTest, DestroyOfASleepingObjectRunsNoCallbacks) {
  SceneObject* object = engine.CreateObject("O");
  // Must come before Record: on an active object the recorder would wake at once, and a component
  // that has woken does get OnDisable and OnDestroy.
  object->SetActive(false);
  Record(*object, "R");
  engine.Destroy(object);
  Frames(1);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_TRUE(engine.activeScene().roots().empty());
}

TEST_F(EngineLifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  SceneObject& object = Stage("Thrower");
  Recorder& thrower = Record(object, "T", engine::kUpdate | engine::kLateUpdate);
  Record(Stage("Other"), "O", engine::kUpdate);
  thrower.hook = [](Recorder&, const std::string& call) {
    // The line is already in the journal when the hook throws, so failed calls still appear below.
    // A throw in Awake or Start does not stop the later callbacks of the same component.
    if (call == "Awake" || call == "Start" || call == "Update") throw std::runtime_error("boom in " + call);
  };
  LoadStaged();
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("T.Awake", "T.OnEnable", "O.Awake", "O.OnEnable",              //
                                   "T.Start", "O.Start", "T.Update", "O.Update", "T.LateUpdate",  //
                                   "T.Update", "O.Update", "T.LateUpdate"));
  // One error from Awake, one from Start and one from Update in each of the two frames: 1 + 1 + 2
  // = 4.
  EXPECT_EQ(log.Count("error: "), 4);
  EXPECT_TRUE(log.Contains("Awake on 'Thrower' failed: boom in Awake"));
  EXPECT_TRUE(log.Contains("Start on 'Thrower' failed: boom in Start"));
  EXPECT_EQ(log.Count("Update on 'Thrower' failed: boom in Update"), 2);
}

TEST_F(EngineLifecycleTest, EngineTeardownDisablesAndDestroysEverything) {
  {
    // The inner block ends the life of this engine while the fixture's journal still exists to
    // receive the teardown calls.
    engine::Engine local(&registry);
    SceneObject* kept = local.CreateObject("Kept");
    Record(*kept, "K");
    local.DontDestroyOnLoad(kept);
    Record(*local.CreateObject("Scene"), "S");
    // Drops the Awake and OnEnable lines, so what remains comes from the destructor alone: scene
    // objects first, then the persistent ones.
    journal.clear();
  }
  EXPECT_THAT(journal, ElementsAre("S.OnDisable", "S.OnDestroy", "K.OnDisable", "K.OnDestroy"));
}

// Fixed steps run on scaled time: one per 0.02 s accumulated.
struct FixedStepCase {
  float timeScale;
  float frameSeconds;
  int frames;
  int expectedFixedUpdates;
};

TEST_F(EngineLifecycleTest, FixedStepsFollowScaledTime) {
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
  // 60 frames of 1/60 s make 1 s, or 50 steps of 0.02 s, and half the scale gives 25. A frame of
  // 0.05 s holds 2.5 steps, so 10 frames reach 25 only if the remainder carries over. A third of a
  // second holds 16 whole steps (0.333 / 0.02 = 16.7).
  const std::vector<FixedStepCase> cases = {
      {1.0f, kFrame, 60, 50}, {0.5f, kFrame, 60, 25}, {0.0f, kFrame, 60, 0}, {1.0f, 0.05f, 10, 25},
      {1.0f, 0.02f, 7, 7},    {2.0f, kFrame, 30, 50}, {1.0f, 10.0f, 1, 16},  // a 10 s hitch adds at most a third of a
                                                                             // second of fixed steps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.frames << " frames of " << c.frameSeconds);
    Journal unused;  // outlives the engine
    engine::Engine local(&registry);
    local.time().timeScale = c.timeScale;
    int fixedUpdates = 0;
    auto* recorder = local.CreateObject("O")->AddComponent<Recorder>(&unused, "R", engine::kFixedUpdate);
    bool deltaWasFixed = true;
    recorder->hook = [&](Recorder&, const std::string& call) {
      // Returning early also matters at teardown: the counters are declared after the engine and
      // are gone before it, so OnDisable and OnDestroy must not touch them.
      if (call != "FixedUpdate") return;
      ++fixedUpdates;
      // Accumulates with &&, so a single wrong step keeps the flag false; it stays true when no
      // step runs, as with scale 0.
      deltaWasFixed = deltaWasFixed && local.time().inFixedStep && local.time().deltaTime == 0.02f;
    };
    for (int i = 0; i < c.frames; ++i) local.Step(c.frameSeconds);
    EXPECT_EQ(fixedUpdates, c.expectedFixedUpdates);
    EXPECT_TRUE(deltaWasFixed) << "deltaTime reads the fixed step inside FixedUpdate";
    EXPECT_FALSE(local.time().inFixedStep);
  }
}

}  // namespace
}  // namespace enginetest
