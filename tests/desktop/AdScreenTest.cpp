/*
 * Drives the full-screen ad and banner display without a window: time comes from Update, input
 * from Press and Back, and what would be drawn is read back through a recording renderer. The
 * fixture's Show turns each outcome into a string, so a test can compare both the results and
 * their order. Presses are given in window pixels while the layout is in canvas units, with y
 * growing upwards in both, so the tests convert between the two.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/ads/AdScreen.h"
#include "platform/core/Log.h"
#include "platform/render/RecordingRenderer.h"

namespace desktoptest {
namespace {

using backends::AdScreen;
using engine::ads::AdProvider;
using engine::ads::AdResult;
using engine::ads::AdShow;
using engine::ads::AdShowOutcome;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr glm::vec2 kScreen{960, 540};  // half the canvas
constexpr glm::vec2 kOnTheAd{480, 270};
// The layout gives canvas units, and the 1920x1080 canvas is twice kScreen, hence the halving. The
// point is right for presses made with kScreen only.
const glm::vec2 kOnClose = AdScreen::CloseButton(AdScreen::CanvasFor(kScreen)).center() / 2.0f;

// The planned result is reported when the ad runs its full time. Closing it early or going back
// reports "skipped" even when Finished was planned.
AdShow Interstitial(AdResult planned = AdResult::Finished) {
  AdShow show;
  show.provider = AdProvider::Social;
  show.format = "interstitial";
  show.placement = "1234_5678";
  show.plannedResult = planned;
  return show;
}

engine::ads::AdBanner Banner(int id, AdProvider provider, engine::ads::BannerPosition position) {
  engine::ads::AdBanner banner;
  banner.id = id;
  banner.provider = provider;
  banner.position = position;
  banner.height = 50;
  return banner;
}

// Returns the drawn texts in drawing order; an empty list means that neither an ad nor a banner
// put up any text.
std::vector<std::string> Texts(const AdScreen& screen) {
  engine::render::RecordingRenderer recorder;
  recorder.BeginFrame({});
  screen.Draw(recorder, kScreen);
  std::vector<std::string> texts;
  for (const auto& w : recorder.widgets)
    if (w.draw.kind == engine::render::UiDraw::Kind::Text) texts.push_back(w.text);
  return texts;
}

class AdScreenTest : public ::testing::Test {
 protected:
  // Presents `show`, noting how it closed as "RESULT[ clicked]".
  void Show(const AdShow& show) {
    screen.Present(show, [this](const AdShowOutcome& o) {
      outcomes.push_back(std::string(engine::ads::AdResultName(o.result)) + (o.clicked ? " clicked" : ""));
    });
  }
  engine::LogCapture log;
  AdScreen screen;
  std::vector<std::string> outcomes;
};

// One screen serves all the cases in turn, so each case also relies on the one before having
// closed completely.
TEST_F(AdScreenTest, AFullScreenAdNamesItsNetworkAndClosesItsFourWays) {
  struct Case {
    const char* how;
    AdResult planned;
    double watched;  // seconds before the close
    std::string outcome;
  };
  const Case cases[] = {
      {"time", AdResult::Finished, AdScreen::kShownSeconds, "finished"},
      {"time", AdResult::Failed, AdScreen::kShownSeconds, "failed"},
      {"close", AdResult::Finished, 1.0, "skipped"},
      {"close", AdResult::Finished, AdScreen::kShownSeconds - 0.5, "skipped"},
      {"back", AdResult::Finished, 2.0, "skipped"},
      {"click", AdResult::Finished, 1.0, "finished clicked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.watched));
    outcomes.clear();
    Show(Interstitial(c.planned));
    ASSERT_TRUE(screen.showing());
    EXPECT_THAT(Texts(screen),
                ::testing::IsSupersetOf({"Interstitial ad", "interstitial from the social network (1234_5678)"}));
    // The full kShownSeconds closes the ad by itself. Any shorter time, even half a second less,
    // leaves it up for the press or Back that follows.
    screen.Update(c.watched);
    const std::string how = c.how;
    if (how != "time") {
      bool took = how == "close"  ? screen.Press(kOnClose, kScreen)
                  : how == "back" ? screen.Back()
                                  : screen.Press(kOnTheAd, kScreen);
      EXPECT_TRUE(took);
    }
    EXPECT_FALSE(screen.showing());
    // Exactly one entry is expected, so an ad that reported its close twice would fail here.
    EXPECT_THAT(outcomes, ElementsAre(c.outcome));
  }
  // The log is not cleared between cases; this line comes from the last one, the click.
  EXPECT_TRUE(log.Contains("ad closed: interstitial from the social network (1234_5678), finished, clicked"));
  EXPECT_FALSE(screen.Back()) << "nothing shows";
  EXPECT_FALSE(screen.Press(kOnTheAd, kScreen));
  EXPECT_TRUE(Texts(screen).empty());
}

// The second ad is queued behind the first, and its own callback asks for the video while it is
// still closing. This checks that Present can be called again from inside a close callback.
TEST_F(AdScreenTest, AdsAskedForMeanwhileWaitTheirTurnEvenFromACloseCallback) {
  AdShow video = Interstitial();
  video.provider = AdProvider::Video;
  video.format = "video";
  video.placement = "";
  Show(Interstitial());
  // The first ad's close asks for the next at once, as a network's fallback would.
  screen.Present(Interstitial(AdResult::Skipped), [this, video](const AdShowOutcome&) {
    outcomes.push_back("second closed");
    Show(video);
  });
  // The time that ends the first ad does not count towards the second, which would otherwise have
  // closed in the same Update and left a second entry.
  screen.Update(AdScreen::kShownSeconds);
  EXPECT_THAT(outcomes, ElementsAre("finished"));
  // Back ends the second ad. Its callback queues the video, which is already showing when Back
  // returns.
  screen.Back();
  EXPECT_THAT(outcomes, ElementsAre("finished", "second closed"));
  ASSERT_TRUE(screen.showing());
  EXPECT_THAT(Texts(screen), ::testing::Contains("Video ad"));
  screen.Update(AdScreen::kShownSeconds);
  EXPECT_THAT(outcomes, ElementsAre("finished", "second closed", "finished"));
}

TEST_F(AdScreenTest, BannersShowWhereTheyAskAndReportClicks) {
  const engine::ads::AdBanner top = Banner(7, AdProvider::Interstitial, engine::ads::BannerPosition::TopRight);
  int clicks = 0;
  screen.ShowBanner(top, [&] { ++clicks; });
  const glm::vec2 canvas = AdScreen::CanvasFor(kScreen);
  EXPECT_EQ(canvas, glm::vec2(1920, 1080));
  // A height of 50 becomes 100 canvas units here, and a corner banner takes a third of the width:
  // 1920 - 640 = 1280 is its left edge.
  EXPECT_EQ(AdScreen::BannerRect(top, canvas), (engine::ui::Rect{{1280, 980}, {1920, 1080}}));
  engine::ads::AdBanner bottom = top;
  bottom.position = engine::ads::BannerPosition::Bottom;
  EXPECT_EQ(AdScreen::BannerRect(bottom, canvas), (engine::ui::Rect{{0, 0}, {1920, 100}}));

  EXPECT_THAT(Texts(screen), ElementsAre(HasSubstr("interstitial network")));
  // The press at (900, 520) doubles to (1800, 1040) on the canvas, inside the banner. The next one
  // becomes (200, 1040), left of its edge at 1280, and is not taken.
  EXPECT_TRUE(screen.Press({900, 520}, kScreen)) << "on the banner";
  EXPECT_FALSE(screen.Press({100, 520}, kScreen)) << "beside it: the game's";
  EXPECT_EQ(clicks, 1);
  Show(Interstitial());
  // The press goes to the ad and also ends it, which is why the same press is refused once the
  // banner is hidden.
  EXPECT_TRUE(screen.Press({900, 520}, kScreen)) << "a full-screen ad covers the banner";
  EXPECT_EQ(clicks, 1);
  screen.HideBanner(7);
  EXPECT_EQ(screen.bannerCount(), 0u);
  EXPECT_FALSE(screen.Press({900, 520}, kScreen));
}

// The canvas takes the window's shape: on an upright phone the ad is laid out upright, not a
// landscape one squeezed sideways, and its close button and banners are where they are drawn.
TEST_F(AdScreenTest, OnAnUprightPhoneTheAdIsLaidOutUprightAndItsButtonsAreWhereTheyShow) {
  const glm::vec2 phone{720, 1280};
  const glm::vec2 canvas = AdScreen::CanvasFor(phone);
  // The shorter side becomes 1080 and the other keeps the window's shape: 720 to 1080 is a factor
  // of 1.5, so 1280 becomes 1920.
  EXPECT_EQ(canvas, glm::vec2(1080, 1920));
  EXPECT_EQ(AdScreen::CanvasFor({2400, 1080}), glm::vec2(2400, 1080)) << "a long landscape phone";
  EXPECT_EQ(AdScreen::CanvasFor({0, 0}), glm::vec2(1920, 1080)) << "no window yet";

  int clicks = 0;
  screen.ShowBanner(Banner(1, AdProvider::Social, engine::ads::BannerPosition::Bottom), [&] { ++clicks; });
  Show(Interstitial());
  engine::render::RecordingRenderer recorder;
  recorder.BeginFrame({});
  screen.Draw(recorder, phone);
  ASSERT_FALSE(recorder.widgets.empty());
  for (const auto& widget : recorder.widgets) {
    SCOPED_TRACE(widget.text);
    EXPECT_EQ(widget.draw.canvasSize, canvas);
    EXPECT_GE(widget.draw.rect.min.x, 0.0f);
    EXPECT_GE(widget.draw.rect.min.y, 0.0f);
    EXPECT_LE(widget.draw.rect.max.x, canvas.x);
    EXPECT_LE(widget.draw.rect.max.y, canvas.y);
  }
  const engine::ui::Rect close = AdScreen::CloseButton(canvas);
  EXPECT_GT(close.min.x, canvas.x / 2) << "top right";
  EXPECT_GT(close.min.y, canvas.y * 0.8f);

  // Dividing by the canvas and multiplying by the window turns canvas units into pixels, axis by
  // axis.
  EXPECT_TRUE(screen.Press(close.center() / canvas * phone, phone));
  EXPECT_THAT(outcomes, ElementsAre("skipped")) << "the close button, not a click on the ad";
  // With the ad closed the banner gets its presses again: (360, 20) is (540, 30) on the canvas,
  // within the strip at the foot, while (360, 640) is (540, 960), well above it.
  EXPECT_TRUE(screen.Press({360, 20}, phone)) << "the banner runs across the foot of the screen";
  EXPECT_FALSE(screen.Press({360, 640}, phone));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace desktoptest
