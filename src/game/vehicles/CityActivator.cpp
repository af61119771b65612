#include "game/vehicles/CityActivator.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace game {

void CityActivator::Start() {
  if (engine::SceneObject* object = city.Get()) object->SetActive(true);
  else engine::Log::Warning("CityActivator on '" + gameObject().Path() + "': city is not set");
}

void CityActivator::Register(engine::ComponentRegistry& registry) {
  registry.Add<CityActivator>("CityActivator").Field("city", &CityActivator::city);
}

}  // namespace game
