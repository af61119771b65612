/*
 * Queues full-screen ads, keeps banner strips by id, turns presses and elapsed time into outcomes,
 * and draws both kinds on a virtual canvas with a fixed short side. Present appends to the queue,
 * and only its front entry is timed, pressed and drawn. Update, Back and Press all end that entry
 * through Close, which pops it before reporting. Press and Draw take their rectangles from the
 * same CanvasFor, CloseButton and BannerRect, so what is hit matches what is seen. Canvas y grows
 * upwards from the bottom edge.
 */
#include "backends/ads/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/IRenderer.h"

namespace backends {

namespace {

using engine::ads::AdResult;
using engine::ads::BannerPosition;
using engine::render::UiDraw;
using engine::ui::Rect;

constexpr float kPointsToCanvas = 2.0f;  // banner heights are phone points
constexpr float kCornerBannerWidth = 640;
// The full-screen ad's panel: as wide as on a landscape canvas where it fits, with a margin on
// each side where it does not; its texts shrink with it, down to three quarters (they wrap).
constexpr float kPanelWidth = 1400, kPanelHeight = 600, kPanelMargin = 80;

UiDraw Panel(const Rect& rect, glm::vec2 canvas, engine::Color color) {
  UiDraw d;
  d.kind = UiDraw::Kind::Image;
  d.rect = rect;
  d.canvasSize = canvas;
  // Every ad widget shares this order, the largest signed 16-bit value, so it does not tell a
  // label from its panel; Draw submits them back to front.
  d.sortingOrder = 32767;
  d.color = color;
  return d;
}

UiDraw Label(const Rect& rect, glm::vec2 canvas, std::string_view text, float size,
             engine::Color color = engine::Color::White()) {
  UiDraw d = Panel(rect, canvas, color);
  d.kind = UiDraw::Kind::Text;
  d.text = text;
  d.fontSize = size;
  return d;
}

}  // namespace

glm::vec2 AdScreen::CanvasFor(glm::vec2 screenSize) {
  // Written as a negation so that a NaN size, which fails every comparison, lands here too.
  if (!(screenSize.x >= 1 && screenSize.y >= 1)) return {1920, 1080};
  // The long side follows the screen's shape: 2560 x 1440 gives 1920 x 1080, and an upright 1440 x
  // 3200 gives 1080 x 2400.
  if (screenSize.x >= screenSize.y) return {kCanvasShortSide * screenSize.x / screenSize.y, kCanvasShortSide};
  return {kCanvasShortSide, kCanvasShortSide * screenSize.y / screenSize.x};
}

// 160 x 140 units, set 40 in from the right and top edges: (1720, 900) to (1880, 1040) on a 1920 x
// 1080 canvas.
Rect AdScreen::CloseButton(glm::vec2 canvas) { return {canvas - glm::vec2(200, 180), canvas - glm::vec2(40, 40)}; }

void AdScreen::Present(const engine::ads::AdShow& show, std::function<void(const engine::ads::AdShowOutcome&)> closed) {
  Shown shown{show, std::move(closed), "", "", 0};
  std::string kind = show.format;
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char first.
  if (!kind.empty()) kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
  shown.title = kind + " ad";
  shown.detail = engine::ads::Describe(show);
  engine::Log::Info("ad screen: " + shown.detail);
  queue_.push_back(std::move(shown));
}

void AdScreen::ShowBanner(const engine::ads::AdBanner& banner, std::function<void()> clicked) {
  // An id already in use has its banner, callback and text replaced together.
  banners_[banner.id] = Banner{banner, std::move(clicked), "Banner ad: " + engine::ads::Describe(banner)};
}

void AdScreen::HideBanner(int bannerId) { banners_.erase(bannerId); }

// The queue must not be empty; each caller checks that. The entry is moved out first, so its
// callback and texts outlive the pop.
void AdScreen::Close(engine::ads::AdShowOutcome outcome) {
  Shown shown = std::move(queue_.front());
  queue_.pop_front();  // before the callback, which may ask for the next ad
  std::string line = "ad closed: " + shown.detail + ", " + std::string(engine::ads::AdResultName(outcome.result));
  if (outcome.clicked) line += ", clicked";
  engine::Log::Info(line);
  if (shown.closed) shown.closed(outcome);
}

void AdScreen::Update(double seconds) {
  if (queue_.empty()) return;
  // Waiting ads gain no time, so each starts from zero when it reaches the front. One call closes
  // at most one ad, and time beyond the limit is not carried over to the next.
  queue_.front().seconds += seconds;
  if (queue_.front().seconds >= kShownSeconds) Close({queue_.front().show.plannedResult, false});
}

bool AdScreen::Back() {
  if (queue_.empty()) return false;
  // This refers into the queue and dangles once Close pops the entry, so the result is worked out
  // in the call's argument.
  const Shown& shown = queue_.front();
  Close({shown.seconds >= kShownSeconds ? shown.show.plannedResult : AdResult::Skipped, false});
  return true;
}

bool AdScreen::Press(glm::vec2 screenPoint, glm::vec2 screenSize) {
  const glm::vec2 canvas = CanvasFor(screenSize);
  // The lower bound of one pixel avoids dividing by zero. On a 2560 x 1440 screen, pixel (2400,
  // 1300) becomes canvas point (1800, 975), which is on the close button.
  glm::vec2 point = screenPoint / glm::max(screenSize, glm::vec2(1.0f)) * canvas;
  // Both ways out of this block return, so a press never reaches a banner beneath a full-screen
  // ad.
  if (!queue_.empty()) {
    if (CloseButton(canvas).Contains(point)) return Back();
    Close({queue_.front().show.plannedResult, true});
    return true;
  }
  for (auto& [id, banner] : banners_)
    if (BannerRect(banner.banner, canvas).Contains(point)) {
      engine::Log::Info("ad banner clicked: " + engine::ads::Describe(banner.banner));
      if (banner.clicked) banner.clicked();  // may hide the banner: nothing of it is used after
      return true;
    }
  return false;
}

Rect AdScreen::BannerRect(const engine::ads::AdBanner& banner, glm::vec2 canvas) {
  const float height = static_cast<float>(banner.height) * kPointsToCanvas;
  const bool top = banner.position == BannerPosition::Top || banner.position == BannerPosition::TopLeft ||
                   banner.position == BannerPosition::TopCenter || banner.position == BannerPosition::TopRight;
  // On a 1080-wide canvas the strip stays 640 wide: a right one spans 440 to 1080, a centred one
  // 220 to 860. Positions without a corner or centre keep the full width.
  const float corner = std::min(kCornerBannerWidth, canvas.x);
  float x0 = 0, x1 = canvas.x;
  switch (banner.position) {
    case BannerPosition::TopLeft:
    case BannerPosition::BottomLeft: x1 = corner; break;
    case BannerPosition::TopRight:
    case BannerPosition::BottomRight: x0 = canvas.x - corner; break;
    case BannerPosition::TopCenter:
    case BannerPosition::BottomCenter:
      x0 = (canvas.x - corner) / 2;
      x1 = x0 + corner;
      break;
    default: break;
  }
  return top ? Rect{{x0, canvas.y - height}, {x1, canvas.y}} : Rect{{x0, 0}, {x1, height}};
}

void AdScreen::Draw(engine::render::IRenderer& target, glm::vec2 screenSize) const {
  const glm::vec2 canvas = CanvasFor(screenSize);
  // A narrower canvas than the 1920 of a landscape window: smaller texts, which wrap.
  const float narrow = std::clamp(canvas.x / 1920.0f, 0.75f, 1.0f);
  for (const auto& [id, banner] : banners_) {
    Rect r = BannerRect(banner.banner, canvas);
    target.DrawUi(Panel(r, canvas, {0.95f, 0.95f, 0.9f, 1}));
    const Rect inside{r.min + glm::vec2(24, 0), r.max - glm::vec2(24, 0)};  // off the screen's edges
    // The height limit keeps text inside low strips: 32 points make 64 units, so the size is at
    // most 28.8.
    target.DrawUi(
        Label(inside, canvas, banner.text, std::min(36.0f * narrow, r.size().y * 0.45f), {0.1f, 0.1f, 0.1f, 1}));
  }
  if (queue_.empty()) return;
  const Shown& shown = queue_.front();
  target.DrawUi(Panel({{0, 0}, canvas}, canvas, {0.06f, 0.08f, 0.12f, 0.97f}));
  // A 1080-wide canvas gives a 920-wide panel; the ratio 0.66 is then raised to a text scale of
  // 0.75.
  const float width = std::min(kPanelWidth, canvas.x - 2 * kPanelMargin);
  const float scale = std::clamp(width / kPanelWidth, 0.75f, 1.0f);
  const glm::vec2 low = (canvas - glm::vec2(width, kPanelHeight)) / 2.0f;
  // A band of the panel, from `bottom` to `top` above its lower edge.
  auto band = [&](float bottom, float top) { return Rect{low + glm::vec2(0, bottom), low + glm::vec2(width, top)}; };
  target.DrawUi(Panel(band(0, kPanelHeight), canvas, {0.16f, 0.35f, 0.62f, 1}));
  target.DrawUi(Label(band(400, 560), canvas, shown.title, 96 * scale));
  target.DrawUi(Label(band(240, 360), canvas, shown.detail, 44 * scale));
  target.DrawUi(Label(band(40, 180), canvas, "Click the ad to visit the advertiser", 36 * scale, {1, 1, 1, 0.8f}));
  const Rect close = CloseButton(canvas);
  target.DrawUi(Panel(close, canvas, {1, 1, 1, 0.2f}));
  double left = std::max(0.0, kShownSeconds - shown.seconds);
  // Rounding up shows 5 with 4.2 seconds left, and the number disappears only at zero. The string
  // is a member because the widget's text must not point at a local.
  countdown_ = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) + "  \u00D7" : "\u00D7";
  target.DrawUi(Label(close, canvas, countdown_, 64));
}

}  // namespace backends
