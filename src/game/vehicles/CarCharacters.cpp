/*
 * Resets a vehicle's driver meshes so that the first entry is the one shown, passing over handles
 * without a live object.
 */
#include "game/vehicles/CarCharacters.h"

#include <string>

#include "game/core/PrefKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace game {

void CarCharacters::ChangePlayer() {
  // front() on an empty vector is undefined, so an empty list ends here, before the log line.
  if (PlayerMeshes.empty()) return;
  // Entry 0 is hidden too and shown again afterwards, so a mesh listed at both 0 and 2 still ends
  // up active.
  for (auto& mesh : PlayerMeshes)
    if (engine::SceneObject* object = mesh.Get()) object->SetActive(false);
  if (engine::SceneObject* first = PlayerMeshes.front().Get()) first->SetActive(true);
  else
    engine::Log::Warning("CarCharacters on '" + sceneObject().Path() + "': PlayerMeshes entry 0 is empty");
  engine::Log::Info(std::to_string(engine().prefs().GetInt(keys::kCurrentPlayer)));
}

void CarCharacters::Register(engine::ComponentRegistry& registry) {
  registry.Add<CarCharacters>("CarCharacters")
      .Field("PlayerMeshes", &CarCharacters::PlayerMeshes)
      .Operation("ChangePlayer", &CarCharacters::ChangePlayer);
}

}  // namespace game
