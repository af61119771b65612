#pragma once

#include "platform/core/Component.h"
#include "platform/ui/SetterField.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Settings for every widget under its object (itself included). Groups nest: alphas multiply,
// and a widget is interactable, or a hit-test target, only if every enabled group from its
// object up to the root allows it. A disabled CanvasGroup has no effect.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;  // false: the hit test passes through these widgets

  float alpha() const { return alpha_.get(); }
  // Clamps to 0..1 (a NaN reads as 0).
  void SetAlpha(float alpha);

  // Every enabled group on `object` and its ancestors allows interaction.
  static bool AllowsInteraction(const SceneObject& object);

  static void Register(ComponentRegistry& registry);

 private:
  SetterField<float> alpha_{*this, [](Component& c, const float& v) { static_cast<CanvasGroup&>(c).SetAlpha(v); },
                            1.0f};
};

}  // namespace engine::ui
