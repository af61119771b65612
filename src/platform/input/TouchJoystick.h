#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::input {

// An on-screen stick: a UI widget (it needs a raycast-target Graphic on its object or a child) that
// a finger or the mouse holds and drags. While held it feeds the named axes with the finger's offset
// from the widget's centre (taken at the press), divided by `movementRange` and kept within the unit circle (so a
// diagonal push is never longer than 1); offsets inside `deadZone` read 0. The knob (`handle`, a RectTransform child)
// follows the offset. One pointer at a time holds it: the finger that pressed it first; other fingers are free for the
// rest of the screen. Letting go, a finger lifted or cancelled, the object switched off, or the controls made
// non-interactable (a CanvasGroup above) centres it at once.
class TouchJoystick : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float movementRange = 100.0f;  // reference pixels from the centre to a full push
  float deadZone = 0.05f;        // fraction of a full push that reads 0
  Handle<SceneObject> handle;    // the knob, moved by its RectTransform's anchoredPosition

  TouchJoystick();

  // The stick's position now, each axis -1..1; zero when not held.
  glm::vec2 value() const { return value_; }
  bool held() const { return held_; }
  int pointerId() const { return pointer_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(const ui::PointerEventData& event) override;
  void OnPointerUp(const ui::PointerEventData& event) override;

  static void Register(ComponentRegistry& registry);

 private:
  void Track();
  void Release();
  void Write(glm::vec2 value);

  glm::vec2 value_{0.0f};
  glm::vec2 centre_{0.0f};  // of the widget on its root canvas, taken at the press (reference pixels)
  int pointer_ = -1;
  bool held_ = false;
};

}  // namespace engine::input
