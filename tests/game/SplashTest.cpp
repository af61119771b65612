/*
 * Runs the splash screen through changes of network, game time and application pause, and checks
 * when it shows its alert, loads the menu or quits. SetUp only registers the two scenes; Start
 * sets the network state and then loads the splash, after which frames drive it. The builds map
 * shows how often the menu was really built.
 */
#include <gmock/gmock.h>

#include "FrontFixture.h"
#include "game/ui/Splash.h"
#include "game/ui/internetChecker.h"
#include "platform/core/Application.h"

namespace gametest {
namespace {

using engine::NetworkReachability;
using engine::SceneObject;

class SplashTest : public FrontTest {
 protected:
  void SetUp() override {
    // Runs when the scene is loaded, so splash and alert are null until Start. The scene owns the
    // objects, and the two pointers are of use only while it is the active one.
    AddScene("Splash", [this](engine::Engine& e, Roots& roots) {
      auto screen = std::make_unique<SceneObject>(e, "Splash");
      splash = screen->AddComponent<game::Splash>();
      alert = AddChild(e, *screen, "NoNetwork");
      alert->SetActive(false);
      splash->Alert = alert;
      roots.push_back(std::move(screen));
    });
    AddScene("MainMenu");
  }
  void Start(NetworkReachability network) {
    engine.application().internetReachability = network;
    ASSERT_TRUE(engine.scenes().LoadScene("Splash"));
  }
  void Network(NetworkReachability network) { engine.application().internetReachability = network; }

  game::Splash* splash = nullptr;
  SceneObject* alert = nullptr;
};

TEST_F(SplashTest, WithoutNetworkTheAlertStaysUntilTheNetworkComesBackThenTheMenuLoadsTwoSecondsLater) {
  Start(NetworkReachability::NotReachable);
  Frames(1);
  EXPECT_EQ(engine.application().sleepTimeout, engine::Application::kNeverSleep);
  EXPECT_TRUE(alert->activeSelf());
  Seconds(10);
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_FALSE(splash->load);
  EXPECT_EQ(builds["MainMenu"], 0);

  Network(NetworkReachability::ReachableViaCarrier);  // a phone network counts as well
  Frames(1);
  EXPECT_FALSE(alert->activeSelf());
  EXPECT_TRUE(splash->load);
  // Starts at 1 because the frame that noticed the network already counts. The bound of 200
  // frames, over 3 s, ends the loop if no load ever begins.
  int frames = 1;
  for (; frames < 200 && !engine.scenes().loading(); ++frames) Frames(1);
  EXPECT_NEAR(frames / 60.0, 2.0, 1.5 / 60);  // the load begins 2 s after the network came up
  EXPECT_EQ(ActiveScene(), "Splash");
  Frames(5);  // the load's frames, then the menu takes over
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(builds["MainMenu"], 1);
}

TEST_F(SplashTest, WithNetworkAtOnceTheMenuLoadsAndALostConnectionOnlyShowsTheAlert) {
  Start(NetworkReachability::ReachableViaLocalArea);
  Frames(1);
  EXPECT_TRUE(splash->load);
  EXPECT_FALSE(alert->activeSelf());
  Seconds(1);
  Network(NetworkReachability::NotReachable);
  Frames(1);
  EXPECT_TRUE(alert->activeSelf());
  // The pause began about 1 s before the connection was lost, so it ends within this time: the
  // alert returns, but the pending load is not called off.
  Seconds(1.5);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(builds["MainMenu"], 1);
}

TEST_F(SplashTest, PausedGameTimeHoldsThePauseBeforeTheLoad) {
  Start(NetworkReachability::ReachableViaLocalArea);
  engine.time().timeScale = 0;
  // The pause runs on game time, so 30 s at scale 0 use up none of it. Afterwards the full 2 s are
  // still due, plus a few frames for the load.
  Seconds(30);
  EXPECT_EQ(ActiveScene(), "Splash");
  EXPECT_FALSE(engine.scenes().loading());
  engine.time().timeScale = 1;
  Seconds(2.2);
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(SplashTest, SentToTheBackgroundItQuits) {
  Start(NetworkReachability::NotReachable);
  Frames(1);
  engine.SetApplicationPaused(false);  // coming back to the foreground is no reason to quit
  EXPECT_FALSE(engine.application().quitRequested());
  engine.SetApplicationPaused(true);
  EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(SplashTest, TheAlertsQuitButtonQuits) {
  Start(NetworkReachability::NotReachable);
  Frames(1);
  splash->Quit();
  EXPECT_TRUE(engine.application().quitRequested());
}

}  // namespace
}  // namespace gametest
