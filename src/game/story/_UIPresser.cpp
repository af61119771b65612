/*
 * Fills an image while the button is held and drains it after release. The pointer handlers set
 * pressed and call StartRun, which starts a new Presser routine each time. Runs share pressed and
 * the image's fill amount, so overlapping runs add up their steps. A run passes through a filling
 * loop first and a draining loop second.
 */
#include "game/story/_UIPresser.h"

#include "game/story/MissingReference.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

void _UIPresser::OnEnable() {
  engine::ui::Image* image = filler.Get();
  if (!image) {
    MissingReference::Report(*this, "filler", "the hold does not fill");
    return;
  }
  image->gameObject().SetActive(true);
  image->SetFillAmount(0);
}

void _UIPresser::OnPointerDown(const engine::ui::PointerEventData&) {
  pressed = true;
  StartRun();
}

void _UIPresser::OnPointerUp(const engine::ui::PointerEventData&) {
  pressed = false;
  StartRun();
}

void _UIPresser::StartRun() {
  if (!filler) {
    MissingReference::Report(*this, "filler", "the hold does not fill");
    return;
  }
  StartRoutine(Presser());
}

engine::Routine _UIPresser::Presser() {
  for (;;) {
    engine::ui::Image* image = filler.Get();
    if (!image) co_return;
    // Raised before pressed is tested: a run started by a release at 0.50 goes to 0.52, leaves the
    // loop and returns to 0.50 without a wait. A single run needs about 50 steps, some 3.5 s, to
    // fill an empty image.
    image->SetFillAmount(image->fillAmount() + kStep);
    if (image->fillAmount() >= 1 && isFiller) {
      OnCompleteEvent.Invoke();
      // Hiding the button stops this run at its next wait.
      gameObject().SetActive(false);
      if (engine::ui::Image* still = filler.Get()) {
        still->gameObject().SetActive(false);
        still->SetFillAmount(0);
      }
    }
    if (!pressed) break;
    co_await engine::WaitForSeconds(kInterval);
  }
  for (;;) {
    // A new press ends the draining here, since that press has started its own filling run.
    if (pressed) co_return;
    engine::ui::Image* image = filler.Get();
    if (!image) co_return;
    image->SetFillAmount(image->fillAmount() - kStep);
    if (image->fillAmount() <= 0) co_return;
    co_await engine::WaitForSeconds(kInterval);
  }
}

void _UIPresser::Register(engine::ComponentRegistry& registry) {
  registry.Add<_UIPresser>("_UIPresser")
      .Field("filler", &_UIPresser::filler)
      .Field("pressed", &_UIPresser::pressed)
      .Field("isFiller", &_UIPresser::isFiller)
      .Field("OnCompleteEvent", &_UIPresser::OnCompleteEvent);
}

}  // namespace game
