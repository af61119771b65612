#include "backends/ads/AdScreen.h"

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

UiDraw Panel(const Rect& rect, engine::Color color) {
  UiDraw d;
  d.kind = UiDraw::Kind::Image;
  d.rect = rect;
  d.canvasSize = {AdScreen::kCanvasWidth, AdScreen::kCanvasHeight};
  d.sortingOrder = 32767;
  d.color = color;
  return d;
}

UiDraw Label(const Rect& rect, std::string_view text, float size, engine::Color color = engine::Color::White()) {
  UiDraw d = Panel(rect, color);
  d.kind = UiDraw::Kind::Text;
  d.text = text;
  d.fontSize = size;
  return d;
}

}  // namespace

const Rect AdScreen::kCloseButton{{1720, 900}, {1880, 1040}};

void AdScreen::Present(const engine::ads::AdShow& show, std::function<void(const engine::ads::AdShowOutcome&)> closed) {
  Shown shown{show, std::move(closed), "", "", 0};
  std::string kind = show.format;
  if (!kind.empty()) kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
  shown.title = kind + " ad";
  shown.detail = engine::ads::Describe(show);
  engine::Log::Info("ad screen: " + shown.detail);
  queue_.push_back(std::move(shown));
}

void AdScreen::ShowBanner(const engine::ads::AdBanner& banner, std::function<void()> clicked) {
  banners_[banner.id] = Banner{banner, std::move(clicked), "Banner ad: " + engine::ads::Describe(banner)};
}

void AdScreen::HideBanner(int bannerId) { banners_.erase(bannerId); }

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
  queue_.front().seconds += seconds;
  if (queue_.front().seconds >= kShownSeconds) Close({queue_.front().show.plannedResult, false});
}

bool AdScreen::Back() {
  if (queue_.empty()) return false;
  const Shown& shown = queue_.front();
  Close({shown.seconds >= kShownSeconds ? shown.show.plannedResult : AdResult::Skipped, false});
  return true;
}

bool AdScreen::Press(glm::vec2 screenPoint, glm::vec2 screenSize) {
  glm::vec2 point = screenPoint / glm::max(screenSize, glm::vec2(1.0f)) * glm::vec2(kCanvasWidth, kCanvasHeight);
  if (!queue_.empty()) {
    if (kCloseButton.Contains(point)) return Back();
    Close({queue_.front().show.plannedResult, true});
    return true;
  }
  for (auto& [id, banner] : banners_)
    if (BannerRect(banner.banner).Contains(point)) {
      engine::Log::Info("ad banner clicked: " + engine::ads::Describe(banner.banner));
      if (banner.clicked) banner.clicked();  // may hide the banner: nothing of it is used after
      return true;
    }
  return false;
}

Rect AdScreen::BannerRect(const engine::ads::AdBanner& banner) {
  const float height = static_cast<float>(banner.height) * kPointsToCanvas;
  const bool top = banner.position == BannerPosition::Top || banner.position == BannerPosition::TopLeft ||
                   banner.position == BannerPosition::TopCenter || banner.position == BannerPosition::TopRight;
  float x0 = 0, x1 = kCanvasWidth;
  switch (banner.position) {
    case BannerPosition::TopLeft:
    case BannerPosition::BottomLeft: x1 = kCornerBannerWidth; break;
    case BannerPosition::TopRight:
    case BannerPosition::BottomRight: x0 = kCanvasWidth - kCornerBannerWidth; break;
    case BannerPosition::TopCenter:
    case BannerPosition::BottomCenter:
      x0 = (kCanvasWidth - kCornerBannerWidth) / 2;
      x1 = x0 + kCornerBannerWidth;
      break;
    default: break;
  }
  return top ? Rect{{x0, kCanvasHeight - height}, {x1, kCanvasHeight}} : Rect{{x0, 0}, {x1, height}};
}

void AdScreen::Draw(engine::render::IRenderer& target) const {
  for (const auto& [id, banner] : banners_) {
    Rect r = BannerRect(banner.banner);
    target.DrawUi(Panel(r, {0.95f, 0.95f, 0.9f, 1}));
    target.DrawUi(Label(r, banner.text, std::min(36.0f, r.size().y * 0.45f), {0.1f, 0.1f, 0.1f, 1}));
  }
  if (queue_.empty()) return;
  const Shown& shown = queue_.front();
  target.DrawUi(Panel({{0, 0}, {kCanvasWidth, kCanvasHeight}}, {0.06f, 0.08f, 0.12f, 0.97f}));
  target.DrawUi(Panel({{260, 240}, {1660, 840}}, {0.16f, 0.35f, 0.62f, 1}));
  target.DrawUi(Label({{260, 640}, {1660, 800}}, shown.title, 96));
  target.DrawUi(Label({{260, 480}, {1660, 600}}, shown.detail, 44));
  target.DrawUi(Label({{260, 280}, {1660, 420}}, "Click the ad to visit the advertiser", 36, {1, 1, 1, 0.8f}));
  target.DrawUi(Panel(kCloseButton, {1, 1, 1, 0.2f}));
  double left = std::max(0.0, kShownSeconds - shown.seconds);
  countdown_ = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) + "  \u00D7" : "\u00D7";
  target.DrawUi(Label(kCloseButton, countdown_, 64));
}

}  // namespace backends
