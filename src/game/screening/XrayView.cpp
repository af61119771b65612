/*
 * Fills the scanner's screen after a scan and makes the forbidden item blink while it is visible.
 * Clean, Nervous and Found differ only in the caption and in whether that item appears; all three
 * go through Show, which also rearranges the everyday items. Update then changes nothing but the
 * item's alpha.
 */
#include "game/screening/XrayView.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

XrayView::XrayView() { ReceiveCallbacks(engine::kUpdate); }

void XrayView::Clean() { Show(false, cleanText); }
void XrayView::Nervous() { Show(false, nervousText); }
void XrayView::Found() { Show(true, foundText); }

void XrayView::Show(bool withForbidden, const std::string& text) {
  // Read once, before anything is moved, so that shifts start from the authored place and do not
  // add up over scans. A missing item gets a zero entry, which keeps `homes_` and `items` on the
  // same index.
  if (homes_.empty())
    for (const auto& item : items) {
      auto* rect = item ? item->sceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
      homes_.push_back(rect ? rect->anchoredPosition : glm::vec2(0.0f));
    }
  // Every bag looks a little different: a hash of the scan count, not the game's random draws,
  // so that scans change nothing else.
  static unsigned scans = 0;
  ++scans;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::ui::Image* image = items[i].Get();
    if (!image) continue;
    // Unsigned arithmetic wraps by design. With 32 bits, scan 1 and item 0 give 2654435761, whose
    // remainders 19 and 7 become a shift of (9, 0); shifts stay within 10 across and 7 up or down.
    const unsigned h = (scans * 2654435761u) ^ (static_cast<unsigned>(i) * 40503u);
    image->sceneObject().SetActive(i < 2 || (h >> 7) % 3 != 0);  // at least two items in every bag
    if (auto* rect = image->sceneObject().GetComponent<engine::ui::RectTransform>())
      rect->anchoredPosition =
          homes_[i] + glm::vec2(static_cast<float>(h % 21) - 10.0f, static_cast<float>((h >> 5) % 15) - 7.0f);
  }
  if (engine::ui::Image* item = forbidden.Get()) item->sceneObject().SetActive(withForbidden);
  if (engine::ui::Text* label = caption.Get()) label->text = text;
  blink_ = 0;
}

void XrayView::Update() {
  engine::ui::Image* item = forbidden.Get();
  if (!item || !item->sceneObject().activeInHierarchy()) return;
  // Unscaled time keeps the blinking independent of the game's time scale.
  blink_ += engine().time().unscaledDeltaTime;
  // Alpha swings between 0.1 and 1, about once every 0.79 s, and starts at 1 because Show resets
  // `blink_`.
  item->color.a = 0.55f + 0.45f * std::cos(blink_ * 8.0f);
}

void XrayView::Register(engine::ComponentRegistry& registry) {
  registry.Add<XrayView>("XrayView")
      .Field("items", &XrayView::items)
      .Field("forbidden", &XrayView::forbidden)
      .Field("caption", &XrayView::caption)
      .Field("cleanText", &XrayView::cleanText)
      .Field("nervousText", &XrayView::nervousText)
      .Field("foundText", &XrayView::foundText)
      .Operation("Clean", &XrayView::Clean)
      .Operation("Nervous", &XrayView::Nervous)
      .Operation("Found", &XrayView::Found);
}

}  // namespace game
