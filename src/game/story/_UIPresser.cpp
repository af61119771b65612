#include "game/story/_UIPresser.h"

#include <algorithm>
#include <cmath>

#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

void _UIPresser::OnEnable() {
  engine::ui::Image* image = filler.Get();
  if (!image) {
    MissingReference::Report(*this, "filler", "the hold does not fill");
    return;
  }
  image->sceneObject().SetActive(true);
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

bool _UIPresser::Rise() {
  engine::ui::Image* image = filler.Get();
  if (!image) return false;
  image->SetFillAmount(image->fillAmount() + kStep);
  if (image->fillAmount() >= 1 && isFiller) {
    OnCompleteEvent.Invoke();
    sceneObject().SetActive(false);
    if (engine::ui::Image* still = filler.Get()) {
      still->sceneObject().SetActive(false);
      still->SetFillAmount(0);
    }
    // Hidden, the button's runs are over.
    if (!sceneObject().activeInHierarchy()) return false;
  }
  return true;
}

bool _UIPresser::Fall() {
  engine::ui::Image* image = filler.Get();
  if (!image) return false;
  image->SetFillAmount(image->fillAmount() - kStep);
  return image->fillAmount() > 0;
}

engine::Routine _UIPresser::Presser() {
  // Step k of a run is due k * kInterval after its start, on the run's own scaled clock: a frame
  // that ends past several due steps makes all of them, so the fill keeps the same pace at any
  // frame rate (a wait would otherwise last until the first frame after it, a little longer
  // each step).
  const double started = engine().time().time;
  long long made = 0;
  bool rising = true;
  for (;;) {
    const double elapsed = engine().time().time - started;
    const long long due = static_cast<long long>(std::floor(elapsed / kInterval + 1e-4)) + 1;
    for (; made < due; ++made) {
      if (rising) {
        if (!Rise()) co_return;
        if (pressed) continue;
        rising = false;  // the falling phase starts within the same step
      }
      if (pressed || !Fall()) co_return;
    }
    const double next = static_cast<double>(made) * kInterval - (engine().time().time - started);
    co_await engine::WaitForSeconds(std::max(next, 0.0));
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
