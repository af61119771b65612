/*
 * Plays the main menu frame by frame and checks what appears on screen, what is logged and what is
 * saved in the preferences. One fixture loads the menu as a scene, so a test can load it again and
 * get a fresh one; the other builds it by hand beside simulated ad networks. In both, SceneLoad
 * starts a wait that runs as frames pass, then the panel comes up and the load follows. Links go
 * to a recording launcher, and the rating prompt is driven through the preferences it reads.
 */
#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "FrontFixture.h"
#include "game/ads/AddIds.h"
#include "game/ui/LinkNotice.h"
#include "game/ui/MainMenu.h"
#include "game/ui/RatingPrompt.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace gametest {
namespace {

using engine::SceneObject;

class MainMenuTest : public FrontTest {
 protected:
  void SetUp() override {
    // The builder runs again on each load of MainMenu and overwrites menu and loading, so pointers
    // copied from them before a reload must not be used after it.
    AddScene("MainMenu", [this](engine::Engine& e, Roots& roots) {
      auto screen = std::make_unique<SceneObject>(e, "Menu");
      menu = screen->AddComponent<game::MainMenu>();
      loading = MakeLoadingPanel(e, *screen);
      menu->Loading = loading.panel;
      menu->LoadingSlider = loading.bar;
      menu->LoadingText = loading.percent;
      menu->Rate = "https://store.example/app?id=checkpoint";
      menu->More = "https://store.example/dev?id=maker";
      menu->Policy = "https://maker.example/privacy";
      roots.push_back(std::move(screen));
    });
    AddScene("LevelSelection");
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
  }

  game::MainMenu* menu = nullptr;
  LoadingPanel loading;
};

TEST_F(MainMenuTest, StartingTheScreenLogsItsName) {
  engine::LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Contains("log: MainMenu"));
}

TEST_F(MainMenuTest, SceneLoadPausesThenShowsTheProgressBehindThePanelUntilTheSceneTakesOver) {
  Frames(1);
  engine::ui::Text* percent = loading.percent;
  engine::ui::Image* fill = loading.fill;
  SceneObject* panel = loading.panel;
  menu->SceneLoad("LevelSelection");
  std::vector<std::string> shown;
  // Changes are recorded, not frames: a reading equal to the last one is dropped. The scene is
  // checked before panel and percent are read, since they belong to the menu's scene and go with
  // it. The limit of 40 frames ends the loop if the load never finishes.
  for (int frame = 0; frame < 40 && ActiveScene() == "MainMenu"; ++frame) {
    std::string now = panel->activeSelf() ? percent->text : "(menu)";
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    if (now == "100%") {
      EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    }
    Frames(1);
  }
  EXPECT_THAT(shown, ::testing::ElementsAre("(menu)", "0%", "25%", "50%", "75%", "100%"));
  EXPECT_EQ(ActiveScene(), "LevelSelection");
}

// The pause before the panel runs on game time, and the load leaves the time scale as it found it.
TEST_F(MainMenuTest, TheTimeScaleHoldsThePauseBeforeThePanelAndIsLeftAlone) {
  struct Case {
    float timeScale;
    double stillWaitingAt;  // seconds after the request
    double panelUpBy;       // seconds after the request; 0: never within the test
  } cases[] = {{1, 0.25, 0.35}, {0.5, 0.55, 0.65}, {0, 30, 0}};
  // The pause is about 0.3 s of game time: at scale 0.5 it takes about 0.6 s, between the 0.55 and
  // 0.65 of its row, and at scale 0 it never ends.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    // The passes that finish leave LevelSelection active, so each pass loads the menu afresh and
    // starts it at scale 1.
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    Frames(1);
    engine.time().timeScale = c.timeScale;
    menu->SceneLoad("LevelSelection");
    Seconds(c.stillWaitingAt);
    EXPECT_FALSE(loading.panel->activeSelf());
    EXPECT_FALSE(engine.scenes().loading());
    if (c.panelUpBy > 0) {
      Seconds(c.panelUpBy - c.stillWaitingAt);
      EXPECT_TRUE(loading.panel->activeSelf());
      EXPECT_TRUE(engine.scenes().loading());
      Frames(5);
      EXPECT_EQ(ActiveScene(), "LevelSelection");
    }
    EXPECT_EQ(engine.time().timeScale, c.timeScale);
    engine.time().timeScale = 1;
  }
}

TEST_F(MainMenuTest, LinksOpenTheirAddressesAndTheRatingPageIsRemembered) {
  engine::RecordingUrlLauncher browser;
  engine.application().SetUrlLauncher(&browser);
  Frames(1);
  menu->MoreGames();
  menu->PrivacyPolicy();
  // Checked before RateUs runs, to show that the other two links do not set the key.
  EXPECT_FALSE(prefs.HasKey("RateUs"));
  menu->RateUs();
  EXPECT_EQ(prefs.GetInt("RateUs"), 1);
  EXPECT_THAT(browser.opened, ::testing::ElementsAre(menu->More, menu->Policy, menu->Rate));
}

TEST_F(MainMenuTest, ALinkThatDoesNotOpenIsToldOnTheNoticeAndTheRatingIsNotRemembered) {
  engine::RecordingUrlLauncher browser;
  browser.failing = true;
  engine.application().SetUrlLauncher(&browser);
  SceneObject& noticeObject = *engine.CreateObject("Notice");
  auto* notice = noticeObject.AddComponent<game::LinkNotice>();
  notice->label = noticeObject.AddComponent<engine::ui::Text>();
  noticeObject.SetActive(false);
  menu->notice = notice;
  Frames(1);
  menu->RateUs();
  EXPECT_FALSE(prefs.HasKey("RateUs"));
  EXPECT_TRUE(noticeObject.activeSelf());
  EXPECT_EQ(notice->label->text, "That page could not be opened. Please try again later.");
  Seconds(3.1);
  EXPECT_FALSE(noticeObject.activeSelf());
  menu->More = "";  // no address at all: refused, and told the same way
  menu->MoreGames();
  EXPECT_TRUE(noticeObject.activeSelf());
}

// The rating prompt: when it asks, and where its buttons lead.
TEST_F(MainMenuTest, RatingPromptAsksOncePerRunAfterTwoLevelsWhileFallbacksAreOnAndNeverAfterRating) {
  engine::RecordingUrlLauncher browser;
  engine.application().SetUrlLauncher(&browser);
  SceneObject& prompt = Make("Prompt");
  SceneObject& panel = Make("RatePanel");
  panel.SetActive(false);
  auto* rating = prompt.AddComponent<game::RatingPrompt>();
  rating->panel = &panel;
  // The address is shared by the whole process, so the original is kept to be put back for later
  // tests.
  const std::string storePage = game::AddIds::GooglePlayDetailsURL;
  game::AddIds::GooglePlayDetailsURL = "https://store.example/details";
  // The once-per-run mark is not tied to this prompt object, so one left by an earlier test has to
  // be cleared first.
  game::RatingPrompt::ResetRun();
  prefs.SetInt("POP", 1);
  prefs.SetInt("LevelStatus1", 1);
  rating->Consider();
  EXPECT_FALSE(panel.activeSelf()) << "one level done: too early";
  prefs.SetInt("LevelStatus2", 1);
  prefs.SetInt("POP", 0);
  rating->Consider();
  EXPECT_FALSE(panel.activeSelf()) << "the store link is not allowed";
  prefs.SetInt("POP", 1);
  // POP is 1 and two levels are done. The two refusals above did not use up the run's one
  // question.
  rating->Consider();
  EXPECT_TRUE(panel.activeSelf());
  rating->Later();
  EXPECT_FALSE(panel.activeSelf());
  rating->Consider();
  EXPECT_FALSE(panel.activeSelf()) << "once per run";
  game::RatingPrompt::ResetRun();
  rating->Consider();
  ASSERT_TRUE(panel.activeSelf());
  rating->Rate();
  EXPECT_FALSE(panel.activeSelf());
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0], "https://store.example/details");
  EXPECT_EQ(prefs.GetInt("RateUs"), 1);
  // With the run mark cleared, POP at 1 and both levels still done, RateUs is what holds the panel
  // back.
  game::RatingPrompt::ResetRun();
  rating->Consider();
  EXPECT_FALSE(panel.activeSelf()) << "rated: never again";
  game::AddIds::GooglePlayDetailsURL = storePage;
}

TEST_F(MainMenuTest, AnalyticsMessagesGoToTheLog) {
  engine::LogCapture log;
  menu->GoogleAnalytic("Play Pressed");
  EXPECT_TRUE(log.Contains("log: Play Pressed"));
}

// The menu over the simulated ad networks, with the ad bootstrap and hosts started.
class MainMenuAdsTest : public AdsTest {
 protected:
  void SetUp() override {
    source.Add("LevelSelection", [](engine::Engine&) { return Roots{}; });
    engine.scenes().SetSource(&source);
    engine::SceneObject& screen = Make("Menu");
    menu = screen.AddComponent<game::MainMenu>();
    // Just the panel is wired: LoadingSlider and LoadingText stay unset, and the load has to
    // complete without them.
    panel = MakeLoadingPanel(engine, screen).panel;
    menu->Loading = panel;
    StartAds();
  }

  CodeSceneSource source;
  game::MainMenu* menu = nullptr;
  SceneObject* panel = nullptr;
};

TEST_F(MainMenuAdsTest, SceneLoadShowsAnInterstitialBeforeThePause) {
  // The ad is shown inside this call: the log is read before a frame has run.
  menu->SceneLoad("LevelSelection");
  EXPECT_TRUE(log.Contains("log: ad shown: interstitial from the main network (main-unit)"));
  EXPECT_FALSE(panel->activeSelf());
  Frames(21);  // 0.35 s
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(MainMenuAdsTest, AFailingAdIsLoggedAndTheLoadGoesOn) {
  BrokenPresenter broken;
  ads.SetPresenter(&broken);
  menu->SceneLoad("LevelSelection");
  // Detached before broken goes out of scope, because ads outlives the test body.
  ads.SetPresenter(nullptr);
  EXPECT_TRUE(log.Contains("log: Ads Error"));
  Frames(21);  // 0.35 s
  Frames(5);
  EXPECT_EQ(engine.activeScene().name(), "LevelSelection");
}

}  // namespace
}  // namespace gametest
