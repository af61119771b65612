/*
 * Checks what the ad side does before a player asks for an ad: which selection keys the bootstrap
 * stores, in what order the networks start, and how the settings file fills the ids. Start-up has
 * two stages that the tests keep apart: LoadStaged runs only the creation step, and the first
 * frame runs the rest. A second bootstrap gets through the first stage but not the second. The
 * remaining tests cover the promotion's back key, the item outline, the bundle list and the
 * developer panels, whose buttons are pressed through a scripted GUI.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "game/GameClasses.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/BundleIdList.h"
#include "game/ads/GoAwayAtEscapeKey.h"
#include "game/ads/IconBackGroundStopper.h"
#include "game/ads/ShowGameAds.h"
#include "game/ads/ShowIndieAds.h"
#include "platform/content/ContentError.h"
#include "platform/gui/GuiPass.h"
#include "platform/gui/ScriptedGui.h"
#include "platform/input/Input.h"
#include "platform/ui/Outline.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Smart banner stores 1, top banner 2, neither 0, and smart wins when both are set. With a network
// banner flag set, only the chosen network's key is written as 1 and the other keeps its old
// value; with both set the mediation network wins. With neither set, both keys become 0.
TEST_F(AdsTest, BootstrapWritesTheSelectionKeysFromItsFlags) {
  struct Case {
    const char* label;
    bool smart, top, mediation, interstitial, amazon;
    // Expected stored values; 7 means the key was left alone.
    int banner, interstitialFlag, mediationFlag, amazonAds;
  };
  // Stored before: 7 in both banner flags, so that a kept value shows.
  const std::vector<Case> cases = {
      {"no flags", false, false, false, false, false, 0, 0, 0, 0},
      {"smart banner before top banner", true, true, false, false, false, 1, 0, 0, 0},
      {"top banner", false, true, false, false, true, 2, 0, 0, 1},
      {"mediation banner", false, false, true, false, false, 0, 7, 1, 0},
      {"interstitial-network banner", false, false, false, true, false, 0, 1, 7, 0},
      {"both: the mediation network", false, false, true, true, false, 0, 7, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    prefs.SetInt(game::keys::kInterstitialBanner, 7);
    prefs.SetInt(game::keys::kMediationBanner, 7);
    // Values the bootstrap has to replace: 2 becomes 0 or 1, 5 becomes 1 and 0 becomes 1.
    SetKeys(2, 5, 0);
    engine::SceneObject& object = Make("Bootstrap " + std::string(c.label));
    auto* adds = object.AddComponent<game::Adds>();
    // The flags are set while the object is only staged, because the creation step reads them.
    adds->SmartBanner = c.smart;
    adds->TopBanner = c.top;
    adds->MediationBanner = c.mediation;
    adds->InterstitialNetworkBanner = c.interstitial;
    adds->IsAmazon = c.amazon;
    LoadStaged();  // creation only: no frame runs
    EXPECT_EQ(prefs.GetInt(game::keys::kBanner), c.banner);
    EXPECT_EQ(prefs.GetInt(game::keys::kInterstitialBanner), c.interstitialFlag);
    EXPECT_EQ(prefs.GetInt(game::keys::kMediationBanner), c.mediationFlag);
    EXPECT_EQ(prefs.GetInt(game::keys::kAmazonAds), c.amazonAds);
    EXPECT_EQ(prefs.GetInt(game::keys::kShowAds), 1);
    EXPECT_EQ(prefs.GetInt(game::keys::kPOP), 1);
  }
}

// The order of calls is the contract here, so both stages are compared as whole lists.
TEST_F(AdsTest, StartUpStartsEveryNetworkInOrder) {
  StageBootstrap();
  StageHosts();
  // Stored as 1 so that the reset to 0 checked below can be seen.
  prefs.SetInt(game::keys::kPAK, 1);
  LoadStaged();
  EXPECT_THAT(ads.calls(), ElementsAre("mediation.Init(0000abcd)",
                                       "mediation.Init(0000abcd, rewardedVideo, interstitial, offerwall, banner)",
                                       "mediation.Init(0000abcd, banner)", "mediation.LoadInterstitial"))
      << "when created";
  // Separates the calls made on creation from those made before the first frame.
  ads.ClearCalls();
  Frames(1);
  EXPECT_THAT(ads.calls(),
              ElementsAreArray(Join({{"interstitial.SetSdkKey", "interstitial.Initialize",
                                      "interstitial.PreloadInterstitial", "interstitial.LoadIncentivisedInterstitial"},
                                     kRequestMain,
                                     kRequestMain,
                                     kReloadSocial,
                                     {"video.Initialize(1234567)"}})))
      << "before the first frame: the bootstrap, the main host, the social host, the video host";
  EXPECT_EQ(ads.interstitialNetwork().sdkKey(), "sdk-key");
  EXPECT_EQ(prefs.GetInt(game::keys::kPAK), 0);
  EXPECT_EQ(engine.application().sleepTimeout, engine::Application::kNeverSleep);
  // Counts one root, so the hosts object stays in its scene and goes when that scene does.
  EXPECT_EQ(engine.persistentScene().roots().size(), 1u) << "the bootstrap survives scene loads";
  EXPECT_EQ(game::InterstitialAdTest::Instance(), engine.Find("Hosts")->GetComponent<game::InterstitialAdTest>());
  EXPECT_NE(game::AdViewTest::Instance(), nullptr);
  EXPECT_TRUE(ads.videoService().isInitialized());

  // The interstitial requested before the first frame has been answered by the end of this one.
  Frames(1);
  EXPECT_TRUE(game::InterstitialAdTest::Instance()->isLoaded);
  EXPECT_THAT(log.Lines(), ElementsAre("log: Interstitial ad loaded.")) << "nothing loads the rewarded video at start";
  EXPECT_EQ(game::InterstitialAdTest::Instance()->RewardedAd, nullptr);
}

// The second bootstrap's creation step still runs, so the mediation calls go out again and the
// keys are written again. Its object is gone before the later stage, which is why no interstitial,
// main or video start-up calls follow.
TEST_F(AdsTest, ASecondMainHostTakesItsObjectAwayAtOnce) {
  StartAds();
  // Kept so that the check below compares the host itself and not merely that one exists.
  game::MainAdHost* first = game::MainAdHost::Instance();
  StageBootstrap("Bootstrap again");
  LoadStaged();  // a new scene; the first bootstrap stays, since it survives scene loads
  Frames(1);
  EXPECT_EQ(game::MainAdHost::Instance(), first);
  EXPECT_EQ(engine.Find("Bootstrap again"), nullptr);
  EXPECT_NE(engine.Find("Bootstrap"), nullptr);
  EXPECT_THAT(ads.calls(), ElementsAre("social.DisposeInterstitial",  // the old scene's social host goes
                                       "mediation.Init(0000abcd)",
                                       "mediation.Init(0000abcd, rewardedVideo, interstitial, offerwall, banner)",
                                       "mediation.Init(0000abcd, banner)", "mediation.LoadInterstitial"))
      << "the second bootstrap wrote and started when created, and does nothing after";
}

// A read either replaces all the ids or changes none. The location in an error counts from the
// "ads" object and not from the top of the file, so an unknown key gives "/AppKey", and an empty
// location means that object itself.
TEST_F(AdsTest, SettingsFileFillsTheIdsOrNamesWhatIsWrong) {
  using nlohmann::json;
  engine::ContentError error;
  // An assertion, because the failing cases below rely on the key stored here.
  ASSERT_TRUE(game::ReadGameSettings(
      json::parse(R"({"ads": {"Appkey": "0000beef", "MoreGamesURL": "https://x.example"}})"), error))
      << error.Text();
  EXPECT_EQ(game::AddIds::Appkey, "0000beef");
  EXPECT_EQ(game::AddIds::MoreGamesURL, "https://x.example");
  EXPECT_EQ(game::AddIds::MainInterstitialId, "") << "a setting the file leaves out is empty";

  struct Case {
    const char* settings;
    std::string pointer;
    std::string message;
  };
  // The first case differs from a valid name only in the case of one letter, so names must match
  // exactly. The others give a value of the wrong type, first inside the object and then in place
  // of it.
  const std::vector<Case> cases = {
      {R"({"ads": {"AppKey": "0000beef"}})", "/AppKey", "unknown ad setting 'AppKey'"},
      {R"({"ads": {"VideoGameId": 1234567}})", "/VideoGameId", "expected a string"},
      {R"({"ads": ["0000beef"]})", "", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_FALSE(game::ReadGameSettings(json::parse(c.settings), error));
    EXPECT_EQ(error.file, "settings/ads.json");
    EXPECT_EQ(error.pointer, c.pointer);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    // A left-out setting becomes empty, so a file applied in spite of its error would not leave
    // this value standing.
    EXPECT_EQ(game::AddIds::Appkey, "0000beef") << "nothing changes unless the whole file reads";
  }
  // A file without "ads" is valid and clears what was read before.
  ASSERT_TRUE(game::ReadGameSettings(json::object(), error));
  EXPECT_EQ(game::AddIds::Appkey, "");
}

// Two small behaviours share this test. The promotion closes when the back key is released, not
// when it is pressed; the outline goes off only once the stopper is allowed to act.
TEST_F(AdsTest, PromotionClosesOnTheBackKeyAndTheItemOutlineGoesOff) {
  StartAds();
  // The promotion is the second child of "Big"; a changed child order there would make the test
  // act on another object.
  engine::SceneObject& promotion = *engine.Find("Bootstrap/Big")->child(1);
  promotion.AddComponent<game::GoAwayAtEscapeKey>();
  game::AddsCalling::ShowOwnPromotion();
  ASSERT_TRUE(OwnPromotionShows());
  engine::input::Input input(engine);
  input.PressKey(engine::input::Key::Escape);
  Frames(1);
  // Closes the frame's input, so the press and the release fall in separate frames.
  input.EndFrame();
  EXPECT_TRUE(promotion.activeInHierarchy()) << "pressed, not yet released";
  input.ReleaseKey(engine::input::Key::Escape);
  Frames(1);
  input.EndFrame();
  EXPECT_FALSE(promotion.activeInHierarchy());

  // The stopper is handed no reference to this outline; the test only builds the object under this
  // name and nesting.
  engine::SceneObject& item = Make("GP AppItem(Clone)");
  auto* outline = Under(Under(item, "Frame"), "Icon").AddComponent<engine::ui::Outline>();
  auto* stopper = Make("Page").AddComponent<game::IconBackGroundStopper>();
  LoadStaged();
  // Gives the stopper frames in which it could act, so the outline staying on is due to the flag.
  Frames(2);
  EXPECT_TRUE(outline->enabled()) << "not allowed to stop";
  stopper->isAllowedToStop = true;
  Frames(1);
  EXPECT_FALSE(outline->enabled());
}

// No frame runs, so the instance is already set by the creation step.
TEST_F(AdsTest, BundleListIsTheInstanceAndStartsEmpty) {
  auto* list = Make("Bundles").AddComponent<game::BundleIdList>();
  LoadStaged();
  EXPECT_EQ(game::BundleIdList::instance.Get(), list);
  EXPECT_THAT(list->urls, IsEmpty());
  EXPECT_THAT(list->onlyOnDisplay, IsEmpty());
}

// Draws both panels once to check the layout, then presses one button at a time and compares the
// network calls it causes.
TEST_F(AdsTest, DeveloperPanelsLayOutTheirButtonsAndCallTheNetworks) {
  engine::SceneObject& panels = Make("Panels");
  panels.AddComponent<game::ShowIndieAds>();
  panels.AddComponent<game::ShowGameAds>();
  StartAds();

  engine::gui::ScriptedGui gui;
  // No press is queued yet, so this pass only collects the buttons.
  engine::gui::RunGuiPass(engine, gui);
  std::vector<std::string> indie;
  for (const auto& button : gui.buttons())
    if (button.rect.x == 700) {
      // The count is read before this label is added, so it is the button's own position in the
      // column: the first sits at 300, the second at 450 and the ninth at 300 + 150 * 8 = 1500.
      EXPECT_EQ(button.rect, (engine::gui::GuiRect{700, 300 + 150.0f * indie.size(), 500, 70})) << button.label;
      indie.push_back(button.label);
    }
  EXPECT_EQ(indie.size(), 9u);

  struct Case {
    const char* label;
    Calls calls;
  };
  // The panel's video button names no zone, hence "video.IsReady()" where the routed chain has
  // "video.IsReady(video)". None of the ad buttons is followed by a banner refresh.
  const std::vector<Case> cases = {
      {"Video", Join({{"video.IsReady()", "video.Show()"}, kReloadSocial})},
      {"Mediation Interstitial",
       {"mediation.IsInterstitialReady", "mediation.ShowInterstitial", "mediation.LoadInterstitial"}},
      {"Mediation Rewarded", {"mediation.IsRewardedVideoAvailable", "mediation.ShowRewardedVideo"}},
      {"Interstitial Network",
       {"interstitial.IsIncentivisedInterstitialReady", "interstitial.ShowIncentivisedInterstitial",
        "interstitial.LoadIncentivisedInterstitial"}},
      {"Banners", kBannerRefresh},  // the main host's banner is the own one: no network call
      {"Show_Amazon_Ads",
       {"interstitial.IsIncentivisedInterstitialReady", "interstitial.ShowIncentivisedInterstitial",
        "interstitial.LoadIncentivisedInterstitial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one running game, so each starts with an empty record.
    ads.ClearCalls();
    gui.Press(c.label);
    engine::gui::RunGuiPass(engine, gui);
    // The press was taken, so a button with that label was drawn; a misspelt label would leave it
    // pending.
    EXPECT_FALSE(gui.pressPending());
    EXPECT_THAT(ads.calls(), ElementsAreArray(c.calls));
    // Lets answers and reloads arrive before the next press. Two of the cases show the same
    // incentivised interstitial.
    Frames(1);
  }
  // The "Banners" case leaves no trace of the main host's banner among the calls, so it is checked
  // on screen.
  EXPECT_TRUE(OwnBannerShows());

  gui.Press("NativeAdScene");
  engine::gui::RunGuiPass(engine, gui);
  EXPECT_TRUE(log.Contains("NativeAdScene")) << "asked for, though this build has no such scene";
}

}  // namespace
}  // namespace gametest
