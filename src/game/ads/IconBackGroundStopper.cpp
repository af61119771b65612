/*
 * Polls each frame for the promotion page's app item and disables the outline on its icon. The
 * item is cached in a handle, and every missing link on the way to the outline ends the frame's
 * work quietly.
 */
#include "game/ads/IconBackGroundStopper.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Outline.h"

namespace game {

IconBackGroundStopper::IconBackGroundStopper() { ReceiveCallbacks(engine::kUpdate); }

void IconBackGroundStopper::Update() {
  if (!isAllowedToStop) return;
  // The search walks the scenes; a found item is kept until it goes or stops being active.
  engine::SceneObject* item = item_.Get();
  // While no item is found, the search repeats every frame; an inactive item is dropped so that an
  // active one can take its place.
  if (!item || !item->activeInHierarchy()) {
    item = engine().Find("GP AppItem(Clone)");
    item_ = engine::Handle<engine::SceneObject>(item);
  }
  engine::SceneObject* first = item ? item->child(0) : nullptr;
  engine::SceneObject* icon = first ? first->child(0) : nullptr;
  if (auto* outline = icon ? icon->GetComponent<engine::ui::Outline>() : nullptr; outline && outline->enabled())
    outline->SetEnabled(false);
}

void IconBackGroundStopper::Register(engine::ComponentRegistry& registry) {
  registry.Add<IconBackGroundStopper>("IconBackGroundStopper")
      .Field("isAllowedToStop", &IconBackGroundStopper::isAllowedToStop);
}

}  // namespace game
