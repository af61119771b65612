/*
 * Start launches a routine that waits out the display time and then calls NOW, which is also
 * registered as an operation, so the overlay can be hidden sooner.
 */
#include "game/ui/load.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr double kShownSeconds = 4;
}  // namespace

void load::Start() { StartRoutine(HideLater()); }

engine::Routine load::HideLater() {
  co_await engine::WaitForSeconds(kShownSeconds);
  NOW();
}

void load::NOW() { sceneObject().SetActive(false); }

void load::Register(engine::ComponentRegistry& registry) { registry.Add<load>("load").Operation("NOW", &load::NOW); }

}  // namespace game
