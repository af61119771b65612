/*
 * Keeps a group's alpha in range and decides whether an object may be interacted with by asking
 * the groups from it up to the root.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace engine::ui {

// NaN is tested first because std::clamp would let it through: its comparisons with NaN are all
// false.
void CanvasGroup::SetAlpha(float alpha) { alpha_.Store(std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f)); }

// One refusing group is enough, and a group nested below it cannot lift the refusal; with no group
// at all the answer is true. Groups about to be destroyed are ignored. Nothing is cached, so a
// changed flag or parent counts from the next call.
bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
          group && group->enabled() && !group->destroyPending() && !group->interactable)
        return false;
  return true;
}

void CanvasGroup::Register(ComponentRegistry& registry) {
  registry.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Operation("SetAlpha", &CanvasGroup::SetAlpha)
      .Call<bool>("SetInteractable", [](CanvasGroup& g, bool v) { g.interactable = v; })
      .Call<bool>("SetBlocksRaycasts", [](CanvasGroup& g, bool v) { g.blocksRaycasts = v; });
}

}  // namespace engine::ui
