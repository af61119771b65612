/*
 * Activates the city object once, when the component starts.
 */
#include "game/vehicles/CityActivator.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void CityActivator::Start() {
  // The handle reads as null both when it was never set and when its object is destroyed, so
  // either case ends in the warning.
  if (engine::SceneObject* object = city.Get()) object->SetActive(true);
  else
    engine::Log::Warning("CityActivator on '" + sceneObject().Path() + "': city is not set");
}

void CityActivator::Register(engine::ComponentRegistry& registry) {
  registry.Add<CityActivator>("CityActivator").Field("city", &CityActivator::city);
}

}  // namespace game
