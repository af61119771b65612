#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// Hold-to-fill on the HUD's action button. Every pointer down and every release starts one run
// that raises the filler by 0.02 and then, while held, again every 0.07 s (scaled game time);
// once released a run lowers it by 0.02 every 0.07 s until it is empty or the button is pressed
// again. Each run keeps its steps on its own clock (step k is due k * 0.07 s after the run began),
// so that a full ring takes 3.5 s at any frame rate. Runs are never stopped by newer ones, so after a release two runs
// drain. With isFiller a full fill completes the hold: OnCompleteEvent, then the button and the filler are hidden and
// the fill is reset to 0.
class _UIPresser : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
 public:
  static constexpr float kStep = 0.02f;      // fill change per run step
  static constexpr double kInterval = 0.07;  // seconds between run steps

  engine::Handle<engine::ui::Image> filler;  // fill amount 0..1, clamped by the widget
  bool pressed = false;                      // runtime: between pointer down and pointer up
  bool isFiller = false;
  engine::EventList OnCompleteEvent;  // relays replace its run-time listeners

  // Shows the filler, empty.
  void OnEnable() override;
  void OnPointerDown(const engine::ui::PointerEventData& event) override;
  void OnPointerUp(const engine::ui::PointerEventData& event) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void StartRun();
  engine::Routine Presser();
  // One rising step; false when the run is over (no filler, or the hold completed and hid the button).
  bool Rise();
  // One falling step; false when the fill is empty (or there is no filler).
  bool Fall();
};

}  // namespace game
