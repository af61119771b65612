/*
 * Starts coroutine routines on Recorder components and checks in which frame each wait resumes,
 * where in a frame it resumes, and what ends a routine. The helper coroutines near the top write
 * to a journal or a frame number that the test body reads after stepping the engine. Calling a
 * helper only creates its coroutine; StartRoutine runs it up to its first wait, and stepping the
 * engine carries it on from there. LifeWatch reports whether a coroutine's frame was really freed,
 * which the journal alone cannot show. Tests that need frame numbers counted from zero build an
 * engine of their own for each case.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/core/Routine.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::Handle;
using engine::Routine;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A routine holds a Life among its parameters; it expires once the coroutine frame is freed.
using Life = std::shared_ptr<int>;
// The routine must own the only strong reference, otherwise the weak one would not expire with the
// coroutine frame.
struct LifeWatch {
  Life life = std::make_shared<int>(0);
  // Initialised from the member above it, so the order of these two declarations matters.
  std::weak_ptr<int> watch = life;
  // Hands over the strong reference and leaves null behind, so a second call gives an empty Life.
  Life Give() { return std::exchange(life, nullptr); }
  bool freed() const { return watch.expired(); }
};

// Adds the current frame number, so a journal line proves when it was written as well as that it
// was written.
std::string At(const Engine& engine, const std::string& what) {
  return what + " @" + std::to_string(engine.time().frameCount);
}

enum class Wait { Scaled, Realtime, Next };

// Writes the frame number only after the await has resumed, so a caller's initial -1 survives if
// the wait is still pending. For Wait::Next the seconds are ignored.
Routine WaitOnce(const Engine* engine, Wait kind, double seconds, std::int64_t* resumedFrame) {
  switch (kind) {
    case Wait::Scaled: co_await engine::WaitForSeconds(seconds); break;
    case Wait::Realtime: co_await engine::WaitForSecondsRealtime(seconds); break;
    case Wait::Next: co_await engine::NextFrame(); break;
  }
  *resumedFrame = engine->time().frameCount;
}

// Runs without end, one tick a frame, so only something outside the loop's own logic can finish
// it. The first tick is written before any wait. The unnamed Life is kept in the coroutine frame
// like any other parameter. Passing -1 as actAtTick means act is not called, since ticks count
// from 0.
Routine Ticker(Journal* journal, std::function<void()> act, int actAtTick, Life) {
  for (int tick = 0;; ++tick) {
    journal->push_back("tick " + std::to_string(tick));
    if (tick == actAtTick) {
      act();
      // Written after act() has possibly ended this very routine: the body still runs on to its
      // next co_await, and only then is it gone.
      journal->push_back("acted");
    }
    co_await engine::NextFrame();
  }
}

enum class ChildEnd { Returns, Throws, DisablesOwner };

// With 0 frames it does not suspend and finishes inside its parent's co_await. A throwing child
// leaves no "child done" line, while one that disables its owner still writes it, because the body
// runs on to its end.
Routine ChildRoutine(Journal* journal, const Engine* engine, int frames, ChildEnd end, engine::Component* owner) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  if (end == ChildEnd::Throws) throw std::runtime_error("child failed");
  if (end == ChildEnd::DisablesOwner) owner->SetEnabled(false);
  journal->push_back(At(*engine, "child done"));
}

Routine ParentRoutine(Journal* journal, const Engine* engine, int childFrames, ChildEnd childEnd = ChildEnd::Returns,
                      engine::Component* owner = nullptr) {
  journal->push_back(At(*engine, "parent before"));
  // Awaiting a routine starts it as a child; the line below runs only if that child returns
  // normally and the owner is still active.
  co_await ChildRoutine(journal, engine, childFrames, childEnd, owner);
  journal->push_back(At(*engine, "parent after"));
}

class RoutineTest : public EngineTest {
 protected:
  // A live component in the active scene to own routines.
  Recorder& Owner(const std::string& name = "Owner") { return Record(*engine.CreateObject(name), name); }
};

struct WaitCase {
  Wait kind;
  float timeScale;
  double seconds;
  std::int64_t expectedFrame;  // -1: still waiting after 400 frames
};

// At scale 0.5 each frame adds 1/120 s of scaled time, so 2 s take 240 frames; at scale 2 they
// take 60. At scale 0 a wait of 0.1 s makes no progress, yet a wait of 0 s still resumes in frame
// 1, as does a negative one. Realtime waits take 120 frames whatever the scale.
TEST_F(RoutineTest, WaitsResumeInTheExpectedFrame) {
  // Started before frame 1, at time 0; frames of 1/60 s.
  const std::vector<WaitCase> cases = {
      {Wait::Scaled, 1.0f, 2.0, 120},   {Wait::Scaled, 0.5f, 2.0, 240},   {Wait::Scaled, 2.0f, 2.0, 60},
      {Wait::Scaled, 1.0f, 0.5, 30},    {Wait::Scaled, 1.0f, 0.0, 1},     {Wait::Scaled, 1.0f, -1.0, 1},
      {Wait::Scaled, 0.0f, 0.0, 1},     {Wait::Scaled, 0.0f, 0.1, -1},    {Wait::Realtime, 1.0f, 2.0, 120},
      {Wait::Realtime, 0.0f, 2.0, 120}, {Wait::Realtime, 0.5f, 2.0, 120}, {Wait::Realtime, 1.0f, 0.0, 1},
      {Wait::Next, 1.0f, 0, 1},         {Wait::Next, 0.0f, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", scale " << c.timeScale << ", "
                                    << c.seconds << " s");
    Journal unused;  // outlives the engine
    // A new engine for each case puts the frame count and the time back to 0, which the expected
    // frames rely on.
    Engine local(&registry);
    local.time().timeScale = c.timeScale;
    auto* owner = local.CreateObject("O")->AddComponent<Recorder>(&unused, "R");
    std::int64_t resumed = -1;
    EXPECT_NE(owner->StartRoutine(WaitOnce(&local, c.kind, c.seconds, &resumed)), 0u);
    // Stops as soon as the routine has written its frame; after 400 frames without that, resumed
    // is still -1 and matches the "still waiting" case.
    for (int i = 0; i < 400 && resumed < 0; ++i) local.Step(kFrame);
    EXPECT_EQ(resumed, c.expectedFrame);
  }
}

// The wait counts from the frame it was started in: begun in frame 1, it ends in frame 1 + 120 =
// 121.
TEST_F(RoutineTest, TwoSecondWaitStartedInAFrameResumes120FramesLater) {
  Recorder& owner = Owner();
  std::int64_t started = -1, resumed = -1;
  owner.hook = [&](Recorder& self, const std::string& call) {
    if (call != "Start") return;
    started = engine.time().frameCount;
    self.StartRoutine(WaitOnce(&engine, Wait::Scaled, 2.0, &resumed));
  };
  Frames(200);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(resumed, 121);
}

// A routine started in Update runs its first part right there, before LateUpdate. Awaiting
// EndOfFrame at the end of frame 1 leads to the end of frame 2, not to the same one again, and
// NextFrame resumes between Update and LateUpdate.
TEST_F(RoutineTest, PhasesWithinAFrame) {
  Recorder& owner = Record(*engine.CreateObject("R"), "R", engine::kUpdate | engine::kLateUpdate);
  bool started = false;
  owner.hook = [&](Recorder& self, const std::string& call) {
    // Update comes every frame, so the flag keeps a second routine from being started.
    if (call != "Update" || started) return;
    started = true;
    // The journal is passed as a parameter, not captured: parameters are copied into the coroutine
    // frame, while captures would live in the lambda object, a temporary that is gone before the
    // routine resumes.
    self.StartRoutine([](Journal* j) -> Routine {
      j->push_back("routine start");
      co_await engine::EndOfFrame();
      j->push_back("routine end of frame");
      co_await engine::EndOfFrame();
      j->push_back("routine end of next frame");
      co_await engine::NextFrame();
      j->push_back("routine next frame");
    }(&journal));
  };
  journal.clear();
  MarkedFrames(3);
  EXPECT_THAT(journal, ElementsAre("frame 1", "R.Start", "R.Update", "routine start", "R.LateUpdate",
                                   "routine end of frame",                                              //
                                   "frame 2", "R.Update", "R.LateUpdate", "routine end of next frame",  //
                                   "frame 3", "R.Update", "routine next frame", "R.LateUpdate"));
}

// The condition is tested at once when awaited, in frame 0, and then once in each frame until it
// holds: 1 + 3 = 4 polls. The two frames left over would show any poll made after it had come
// true.
TEST_F(RoutineTest, WaitUntilTestsItsConditionOnceAFrame) {
  Recorder& owner = Owner();
  int polls = 0;
  std::int64_t resumed = -1;
  owner.StartRoutine([](Engine* e, int* polls, std::int64_t* resumed) -> Routine {
    co_await engine::WaitUntil{[e, polls] {
      ++*polls;
      return e->time().frameCount >= 3;
    }};
    *resumed = e->time().frameCount;
  }(&engine, &polls, &resumed));
  Frames(5);
  EXPECT_EQ(resumed, 3);
  EXPECT_EQ(polls, 4) << "once when awaited, then in frames 1, 2 and 3";
}

// What ends a routine, acted out between frames or from inside the routine's own body.
struct EndCase {
  const char* name;
  std::function<void(Engine&, SceneObject& parent, Recorder& owner)> act;
  bool deferred;  // destruction: the owner lives until the end of the frame
};

// Each case runs three times, so that the owner goes away between frames, during the routine's
// first run and after a resume. The routine must write no further tick, free its frame and leave
// the engine's count at 0, and turning the owner on again must not revive it.
TEST_F(RoutineTest, RoutineEndsWithItsOwner) {
  const std::vector<EndCase> cases = {
      {"disable owner", [](Engine&, SceneObject&, Recorder& owner) { owner.SetEnabled(false); }, false},
      {"deactivate object", [](Engine&, SceneObject&, Recorder& owner) { owner.sceneObject().SetActive(false); },
       false},
      {"deactivate parent", [](Engine&, SceneObject& parent, Recorder&) { parent.SetActive(false); }, false},
      {"stop all", [](Engine&, SceneObject&, Recorder& owner) { owner.StopAllRoutines(); }, false},
      {"destroy object", [](Engine& e, SceneObject&, Recorder& owner) { e.Destroy(&owner.sceneObject()); }, true},
      {"destroy parent", [](Engine& e, SceneObject& parent, Recorder&) { e.Destroy(&parent); }, true},
      {"destroy component", [](Engine& e, SceneObject&, Recorder& owner) { e.Destroy(&owner); }, true},
  };
  // actAtTick -1: the test acts between frames 2 and 3; 0: the body acts in its first run; 1: after a wait.
  for (int actAtTick : {-1, 0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", acting at tick " << actAtTick);
      journal.clear();
      SceneObject* parent = engine.CreateObject("Parent");
      // Some cases destroy the parent themselves, so the cleanup at the end of the loop goes
      // through a handle and not through the raw pointer.
      Handle<SceneObject> parentHandle(parent);
      // No journal of its own: the journal holds only the routine's lines.
      Recorder& owner = *Child(*parent, "Owner").AddComponent<Recorder>(nullptr, "Owner");
      LifeWatch frame;
      std::function<void()> act = [&] { c.act(engine, *parent, owner); };
      // Started inside a frame, so deferred destruction lands at the end of the acting frame.
      owner.hook = [&](Recorder& self, const std::string& call) {
        if (call == "Start") self.StartRoutine(Ticker(&journal, act, actAtTick, frame.Give()));
      };
      Frames(2);
      // With -1 the ticker does not act, so the test does it here, outside any frame.
      if (actAtTick < 0) act();
      Frames(3);
      Journal expected;
      // Acting between frames, ticks 0 and 1 have been written in frames 1 and 2. When the body
      // acts, the last tick is the acting one, even for destruction, since the owner is gone
      // before the next frame.
      for (int t = 0; t <= (actAtTick < 0 ? 1 : actAtTick); ++t) expected.push_back("tick " + std::to_string(t));
      // Destruction asked for between frames takes effect at the end of frame 3, so the routine
      // still gets that frame's tick.
      if (actAtTick < 0 && c.deferred) expected.push_back("tick 2");
      if (actAtTick >= 0) expected.push_back("acted");
      EXPECT_EQ(journal, expected);
      EXPECT_TRUE(frame.freed()) << "the routine's frame is freed";
      EXPECT_EQ(engine.routines().Count(), 0u);

      // In the deferred cases the owner has been destroyed by now and must not be touched.
      if (!c.deferred) {
        // Switching the owner back on does not bring the routine back.
        owner.SetEnabled(true);
        // Object and parent are switched on too, to undo whichever switch the case has used.
        owner.sceneObject().SetActive(true);
        parent->SetActive(true);
        Frames(2);
        EXPECT_EQ(journal, expected);
      }
      // The hook refers to locals of this iteration, so the objects must go before the next case;
      // the frame below carries out the deferred destruction.
      engine.Destroy(parentHandle.Get());
      Frames(1);
    }
  }
}

TEST_F(RoutineTest, StopRoutineFromInsideItsOwnBody) {
  Recorder& owner = Owner();
  LifeWatch frame;
  std::uint64_t id = 0;
  // It acts at tick 1 because id is assigned only when StartRoutine returns; during tick 0 it
  // would still be 0.
  id = owner.StartRoutine(Ticker(
      &journal, [&] { owner.StopRoutine(id); }, 1, frame.Give()));
  ASSERT_NE(id, 0u);
  Frames(3);
  EXPECT_EQ(Matching("tick"), (Journal{"tick 0", "tick 1"}));
  EXPECT_TRUE(frame.freed());
  EXPECT_FALSE(engine.routines().IsRunning(id));
}

// A disabled component refuses the routine: the id is 0, the body does not even reach its first
// tick, and the coroutine frame is freed at once.
TEST_F(RoutineTest, InactiveComponentRunsNoRoutine) {
  Recorder& owner = Owner();
  owner.SetEnabled(false);
  LifeWatch frame;
  EXPECT_EQ(owner.StartRoutine(Ticker(
                &journal, [] {}, -1, frame.Give())),
            0u);
  EXPECT_TRUE(frame.freed());
  EXPECT_THAT(Matching("tick"), IsEmpty());
}

struct NestedCase {
  int childFrames;
  ChildEnd childEnd;
  std::vector<std::string> expected;
};

// A child of 2 frames ends in frame 2 and its parent goes on within that same frame. With 0 frames
// the whole chain runs inside StartRoutine, at frame 0. A child that throws or disables the owner
// takes the parent with it, so "parent after" is missing.
TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenDone) {
  const std::vector<NestedCase> cases = {
      {2, ChildEnd::Returns, {"parent before @0", "child done @2", "parent after @2"}},
      {0, ChildEnd::Returns, {"parent before @0", "child done @0", "parent after @0"}},
      {2, ChildEnd::Throws, {"parent before @0"}},
      {0, ChildEnd::Throws, {"parent before @0"}},
      {2, ChildEnd::DisablesOwner, {"parent before @0", "child done @2"}},
      {0, ChildEnd::DisablesOwner, {"parent before @0", "child done @0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.childFrames << " frames, end " << static_cast<int>(c.childEnd));
    Journal trace;  // outlives the engine
    engine::LogCapture capture;
    Engine local(&registry);
    auto* owner = local.CreateObject("O")->AddComponent<Recorder>(nullptr, "R");
    owner->StartRoutine(ParentRoutine(&trace, &local, c.childFrames, c.childEnd, owner));
    for (int i = 0; i < 4; ++i) local.Step(kFrame);
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(local.routines().Count(), 0u);
    // One line in the log, although the exception ends two routines.
    EXPECT_EQ(capture.Count("routine ended by an exception: child failed"), c.childEnd == ChildEnd::Throws ? 1 : 0);
  }
}

// The awaited child counts as a routine of its own, hence 2. The 12 further frames go past the
// child's 10, so a child that had survived would write its "done" line.
TEST_F(RoutineTest, StoppingTheOwnerEndsParentAndChild) {
  Recorder& owner = Owner();
  owner.StartRoutine(ParentRoutine(&journal, &engine, 10));
  Frames(2);
  EXPECT_EQ(engine.routines().Count(), 2u);
  owner.SetEnabled(false);
  EXPECT_EQ(engine.routines().Count(), 0u);
  Frames(12);
  EXPECT_THAT(Matching("after"), IsEmpty());
  EXPECT_THAT(Matching("done"), IsEmpty());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndedWhileOthersGoOn) {
  Recorder& owner = Owner();
  owner.StartRoutine([]() -> Routine {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }());
  // Tick 0 is written inside StartRoutine and one more in each of the 3 frames, which gives 4
  // ticks.
  owner.StartRoutine(Ticker(
      &journal, [] {}, -1, nullptr));
  Frames(3);
  EXPECT_EQ(log.Count("error: routine ended by an exception: boom"), 1);
  EXPECT_EQ(Matching("tick").size(), 4u);
  EXPECT_EQ(engine.routines().Count(), 1u);
}

// A guard whose destructor starts a routine on another component.
struct StartOnDestroy {
  Recorder* other;
  Journal* journal;
  // Runs while the coroutine frame holding the guard is being destroyed, so StartRoutine is called
  // from within the stopping of another component's routines.
  ~StartOnDestroy() {
    other->StartRoutine([](Journal* j) -> Routine {
      j->push_back("cleanup routine ran");
      co_await engine::NextFrame();
      j->push_back("cleanup routine resumed");
    }(journal));
  }
};

TEST_F(RoutineTest, CleanupOfAStoppedRoutineMayStartAnother) {
  Recorder& owner = Owner("Owner");
  Recorder& other = Owner("Other");
  auto withCleanup = [](Recorder* other, Journal* j) -> Routine {
    // The guard lives in the coroutine frame, and as the loop does not end by itself, its
    // destructor runs only when the routine is stopped.
    StartOnDestroy guard{other, j};
    for (;;) co_await engine::NextFrame();
  };
  LifeWatch second;
  owner.StartRoutine(withCleanup(&other, &journal));
  owner.StartRoutine(Ticker(
      &journal, [] {}, -1, second.Give()));
  Frames(1);
  owner.SetEnabled(false);
  EXPECT_TRUE(second.freed()) << "every routine of the disabled owner ends";
  // The one routine left is the cleanup routine on the other component.
  EXPECT_EQ(engine.routines().Count(), 1u);
  Frames(2);
  EXPECT_THAT(Matching("cleanup"), ElementsAre("cleanup routine ran", "cleanup routine resumed"));
  // Tick 0 at the start and tick 1 in the single frame before the owner was disabled.
  EXPECT_EQ(Matching("tick").size(), 2u);
}

}  // namespace
}  // namespace enginetest
