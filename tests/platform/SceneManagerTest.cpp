/*
 * Tests how scenes are loaded and switched, both at once and over several frames, and what
 * survives when a load fails. The fixture registers two scenes built in code, each with one root
 * whose recorder writes its callbacks to the shared journal. Most tests first settle in "Menu",
 * then ask for a scene and step frames, checking the journal, the log and the number of preference
 * saves. A load asked for between frames switches immediately, while one asked for from running
 * game code waits for the next frame boundary.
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
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneManagerTest : public EngineTest {
 protected:
  // The order of registration sets the build index, so "Level" has index 1, which a test below
  // expects.
  SceneManagerTest() {
    for (const char* name : {"Menu", "Level"}) {
      source.Add(name, [this, name](engine::Engine& e, CodeSceneSource::Roots& roots, std::string& error) {
        // Read at each build, not at registration, so a test can load "Menu" first and make later
        // builds fail.
        if (failBuild) {
          error = "built to fail";
          return false;
        }
        auto root = std::make_unique<SceneObject>(e, std::string(name) + "Root");
        root->AddComponent<Recorder>(&journal, name, engine::kUpdate);
        roots.push_back(std::move(root));
        return true;
      });
    }
    engine.scenes().SetSource(&source);
  }
  // Puts "Menu" in place and starts it, then clears the journal and the save count.
  void StartInMenu() {
    ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
    // Lets Start run and leaves the frame count at 1, so a test's own frames begin with frame 2.
    Frames(1);
    journal.clear();
    // The load just made saves preferences as well, so the count is reset to see only what the
    // test causes.
    prefs.saves = 0;
  }

  CodeSceneSource source;
  bool failBuild = false;
};

// Every spelling resolves to the registered one, and from the second round on "Level" is loaded
// over itself.
TEST_F(SceneManagerTest, NamesMatchWithoutRegardToCase) {
  for (const char* asked : {"Level", "level", "LEVEL", "lEvEl"}) {
    SCOPED_TRACE(asked);
    EXPECT_EQ(engine.scenes().CanonicalName(asked), "Level");
    ASSERT_TRUE(engine.scenes().LoadScene(asked));
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_NE(engine.Find("LevelRoot"), nullptr);
  }
}

TEST_F(SceneManagerTest, UnknownOrUnreadableSceneIsLoggedAndNothingChanges) {
  StartInMenu();
  Handle<SceneObject> menuRoot(engine.Find("MenuRoot"));
  // An error in preparing the scene shows at the request: the async call returns null. A failing
  // build, in contrast, shows only at the switch.
  source.prepareErrors["Level"] = "Level.json /roots/0: expected an object";
  for (const char* asked : {"Nowhere", "Level ", "", "Lev"}) {
    SCOPED_TRACE(asked);
    EXPECT_EQ(engine.scenes().LoadSceneAsync(asked), nullptr);
    EXPECT_FALSE(engine.scenes().LoadScene(asked));
    // Two lines per name, one from each call. Trailing spaces, an empty name and a mere prefix do
    // not match.
    EXPECT_EQ(log.Count(std::string("error: scene '") + asked + "' is not in the build"), 2);
  }
  EXPECT_EQ(engine.scenes().LoadSceneAsync("level"), nullptr);
  EXPECT_FALSE(engine.scenes().LoadScene("level"));
  EXPECT_EQ(log.Count("error: scene 'Level' does not load: Level.json /roots/0: expected an object"), 2);

  // A load takes 4 frames plus one for the switch, so after 6 a request accepted by mistake would
  // have replaced "Menu".
  Frames(6);
  EXPECT_FALSE(engine.scenes().loading());
  EXPECT_EQ(engine.activeScene().name(), "Menu");
  EXPECT_TRUE(menuRoot.Alive());
  EXPECT_EQ(Matching("Menu.Update").size(), 6u);
  EXPECT_EQ(prefs.saves, 0);
}

// Loading fills progress evenly up to 0.9, and the switch brings the rest: with 3 load frames the
// steps are 0.3, 0.6 and 0.9.
struct ProgressCase {
  int loadFrames;
  std::vector<float> progress;  // after each frame before the switch
};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenSwitchesAtAFrameBoundary) {
  const std::vector<ProgressCase> cases = {
      {4, {0.225f, 0.45f, 0.675f, 0.9f}},
      {1, {0.9f}},
      {3, {0.3f, 0.6f, 0.9f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loadFrames << " load frames");
    StartInMenu();
    // The first case leaves the setting alone, which also checks that the default is 4. The end of
    // each round puts 4 back.
    if (c.loadFrames != 4) engine.scenes().SetLoadFrames(c.loadFrames);
    EXPECT_EQ(engine.scenes().loadFrames(), c.loadFrames);
    Handle<SceneObject> menuRoot(engine.Find("MenuRoot"));
    auto operation = engine.scenes().LoadSceneAsync("level");
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->sceneName, "Level");
    EXPECT_FLOAT_EQ(operation->progress, 0.0f);

    std::vector<float> seen;
    for (std::size_t i = 0; i < c.progress.size(); ++i) {
      Frames(1);
      seen.push_back(operation->progress);
      EXPECT_FALSE(operation->isDone);
      EXPECT_TRUE(menuRoot.Alive()) << "the old scene runs while the new one loads";
    }
    EXPECT_THAT(seen, testing::Pointwise(testing::FloatEq(), c.progress));
    EXPECT_EQ(Matching("Menu.Update").size(), c.progress.size());
    EXPECT_EQ(prefs.saves, 0) << "nothing is saved before the switch";

    // The switch takes one frame beyond the load frames, so the case with 4 finishes in the fifth.
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->failed);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_FALSE(menuRoot.Alive());
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(prefs.saves, 1) << "preferences are saved once at the switch";
    EXPECT_THAT(Matching("Level."), ElementsAre("Level.Awake", "Level.OnEnable", "Level.Start", "Level.Update"))
        << "the new scene starts and updates in the frame it takes over";
    engine.scenes().SetLoadFrames(4);
  }
}

// No frame runs after the load, so the old scene is torn down and the new one enabled within the
// call, but "Level.Start" is not there yet.
TEST_F(SceneManagerTest, ImmediateLoadSavesPreferencesOnce) {
  StartInMenu();
  ASSERT_TRUE(engine.scenes().LoadScene("Level"));
  EXPECT_EQ(prefs.saves, 1);
  EXPECT_THAT(journal, ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "Level.Awake", "Level.OnEnable"));
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveTheSwitch) {
  StartInMenu();
  SceneObject* kept = engine.CreateObject("Kept");
  Record(*kept, "Kept", engine::kUpdate);
  engine.DontDestroyOnLoad(kept);
  SceneObject* child = engine.CreateObject("Child", engine.Find("MenuRoot"));
  engine.DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains("warning: DontDestroyOnLoad only works for top-level objects; 'MenuRoot/Child'"));
  Handle<SceneObject> keptHandle(kept), childHandle(child);
  // Gets the Start of "Kept" out of the way, so a single Update after the switch shows that it was
  // not started again.
  Frames(1);
  journal.clear();

  ASSERT_TRUE(engine.scenes().LoadScene("Level"));
  Frames(1);
  EXPECT_EQ(keptHandle.Get(), kept);
  EXPECT_FALSE(childHandle.Alive()) << "a child cannot be kept on its own";
  EXPECT_EQ(kept->scene(), &engine.persistentScene());
  EXPECT_TRUE(kept->activeInHierarchy());
  EXPECT_THAT(Matching("Kept."), ElementsAre("Kept.Update")) << "a kept object goes on without restarting";
  EXPECT_EQ(engine.Find("Kept"), kept);
}

// Both ways of loading fail without touching "Menu". The immediate call returns false; the async
// one is accepted, then ends done and failed, with its progress below 1. Each logs the error once,
// hence the count of 2.
TEST_F(SceneManagerTest, FailedBuildLeavesTheOldSceneRunning) {
  StartInMenu();
  Handle<SceneObject> menuRoot(engine.Find("MenuRoot"));
  failBuild = true;
  EXPECT_FALSE(engine.scenes().LoadScene("Level"));
  EXPECT_TRUE(log.Contains("error: scene 'Level' does not load: built to fail"));

  auto operation = engine.scenes().LoadSceneAsync("Level");
  ASSERT_NE(operation, nullptr) << "the build runs at the switch";
  // Four load frames and the one in which the switch is tried.
  Frames(5);
  EXPECT_TRUE(operation->isDone);
  EXPECT_TRUE(operation->failed);
  EXPECT_LT(operation->progress, 1.0f);
  EXPECT_EQ(log.Count("error: scene 'Level' does not load: built to fail"), 2);

  EXPECT_TRUE(menuRoot.Alive());
  EXPECT_EQ(engine.activeScene().name(), "Menu");
  EXPECT_FALSE(engine.scenes().loading());
  EXPECT_EQ(prefs.saves, 0);
  EXPECT_EQ(Matching("Menu.Update").size(), 5u);
  EXPECT_THAT(Matching("Level."), IsEmpty());
}

TEST_F(SceneManagerTest, LoadFromACallbackSwitchesAtTheNextFrameBoundary) {
  StartInMenu();
  SceneObject* menuRoot = engine.Find("MenuRoot");
  Recorder* menu = menuRoot->GetComponent<Recorder>();
  bool accepted = false;
  menu->hook = [&](Recorder&, const std::string& call) {
    // The setup used frame 1, so this asks in the first frame the test steps. LoadScene returns
    // true here for a request that is only queued.
    if (call == "Update" && engine.time().frameCount == 2) accepted = engine.scenes().LoadScene("Level");
  };
  Record(*menuRoot, "Late", engine::kLateUpdate);
  journal.clear();
  MarkedFrames(2);
  EXPECT_TRUE(accepted);
  // Frame 2 runs to its end, LateUpdate included. In frame 3 the old scene goes before any update:
  // first every OnDisable, then every OnDestroy, and only then does the new scene wake.
  EXPECT_THAT(journal, ElementsAre("frame 2", "Late.Start", "Menu.Update", "Late.LateUpdate",  //
                                   "frame 3", "Menu.OnDisable", "Late.OnDisable", "Menu.OnDestroy", "Late.OnDestroy",
                                   "Level.Awake", "Level.OnEnable", "Level.Start", "Level.Update"));
}

TEST_F(SceneManagerTest, LoadFromGameCodeCalledBetweenFramesWaitsForTheNextFrame) {
  StartInMenu();
  Handle<SceneObject> menuRoot(engine.Find("MenuRoot"));
  {
    // A script or an input event calling into game code, which asks for a scene at once.
    engine::Engine::OutsideCall call(engine);
    EXPECT_TRUE(engine.scenes().LoadScene("Level"));
    EXPECT_TRUE(menuRoot);  // the caller's scene is still there while its code runs
  }
  EXPECT_EQ(engine.activeScene().name(), "Menu");
  Frames(1);
  EXPECT_FALSE(menuRoot);
  EXPECT_EQ(engine.activeScene().name(), "Level");
}

TEST_F(SceneManagerTest, NewerAsyncRequestReplacesAnOlderOne) {
  StartInMenu();
  auto first = engine.scenes().LoadSceneAsync("Level");
  Frames(2);
  // Asks for the scene that is already active, which is allowed. The older operation is marked
  // done and failed at once, without waiting for a frame, so whoever polls it does not wait for
  // ever.
  auto second = engine.scenes().LoadSceneAsync("Menu");
  EXPECT_TRUE(first->isDone);
  EXPECT_TRUE(first->failed);
  Frames(5);
  EXPECT_TRUE(second->isDone);
  EXPECT_FALSE(second->failed);
  EXPECT_EQ(engine.activeScene().name(), "Menu");
  EXPECT_THAT(Matching("Level."), IsEmpty());
}

}  // namespace
}  // namespace enginetest
