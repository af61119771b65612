/*
 * Turns the drag of one pointer into two axis values and a knob position. A press records the
 * widget's centre and the pointer id, then runs Track, which Update repeats each frame while the
 * stick is held. Track and Release both end in Write, so the stored value, the virtual axes and
 * the knob change together.
 */
#include "platform/input/TouchJoystick.h"

#include <cstdint>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerPositions.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine::input {

namespace {
// The control's address serves as its source id, so two joysticks alive at once can feed the same
// axis without overwriting each other.
VirtualAxes::SourceId SourceOf(const void* control) { return reinterpret_cast<std::uintptr_t>(control); }
}  // namespace

TouchJoystick::TouchJoystick() { ReceiveCallbacks(kUpdate); }

void TouchJoystick::OnEnable() {
  if (Input* input = Input::Find(engine())) {
    // Declaring makes the names known before the first touch; they read 0 unless another source
    // feeds them.
    input->axes().DeclareAxis(horizontalAxisName);
    input->axes().DeclareAxis(verticalAxisName);
  }
}

void TouchJoystick::OnDisable() { Release(); }

void TouchJoystick::OnPointerDown(const ui::PointerEventData& event) {
  if (held_ || !ui::CanvasGroup::AllowsInteraction(sceneObject())) return;
  std::optional<ui::Rect> rect = ui::UiLayout::RectOf(sceneObject());
  if (!rect) return;
  centre_ = rect->center();
  held_ = true;
  pointer_ = event.pointerId;
  // Track needs centre_ and pointer_ already set, and may itself call Release, so it runs last.
  Track();
}

void TouchJoystick::OnPointerUp(const ui::PointerEventData& event) {
  if (held_ && event.pointerId == pointer_) Release();
}

void TouchJoystick::Update() {
  if (!held_) return;
  if (!ui::CanvasGroup::AllowsInteraction(sceneObject())) {
    Release();
    return;
  }
  Track();
}

void TouchJoystick::Track() {
  const Input& input = Input::For(engine());
  std::optional<glm::vec2> screen = PointerPositions::Find(input, pointer_);
  ui::Canvas* canvas = ui::UiLayout::RootCanvas(sceneObject());
  if (!screen || !canvas) {
    Release();  // the finger is gone (lifted, cancelled, focus lost) or the widget is off every canvas
    return;
  }
  glm::vec2 offset = ui::UiLayout::ScreenToCanvas(*screen, input.screenSize(), *canvas) - centre_;
  glm::vec2 v = movementRange > 0.0f ? offset / movementRange : glm::vec2(0.0f);
  float length = glm::length(v);
  // With a range of 100, an offset of (150, 200) gives (1.5, 2) of length 2.5, which becomes (0.6,
  // 0.8).
  if (length > 1.0f) v /= length;
  if (length <= deadZone) v = glm::vec2(0.0f);
  Write(v);
}

void TouchJoystick::Release() {
  held_ = false;
  pointer_ = -1;
  // Writing zero keeps this source in the axis feeds, where any non-zero feed outweighs it.
  Write(glm::vec2(0.0f));
}

void TouchJoystick::Write(glm::vec2 value) {
  value_ = value;
  if (Input* input = Input::Find(engine())) {
    input->axes().SetAxis(horizontalAxisName, SourceOf(this), value.x);
    input->axes().SetAxis(verticalAxisName, SourceOf(this), value.y);
  }
  if (SceneObject* knob = handle.Get())
    if (auto* rt = knob->GetComponent<ui::RectTransform>()) rt->anchoredPosition = value * movementRange;
}

void TouchJoystick::Register(ComponentRegistry& registry) {
  registry.Add<TouchJoystick>("TouchJoystick")
      .Field("horizontalAxisName", &TouchJoystick::horizontalAxisName)
      .Field("verticalAxisName", &TouchJoystick::verticalAxisName)
      .Field("movementRange", &TouchJoystick::movementRange)
      .Field("deadZone", &TouchJoystick::deadZone)
      .Field("handle", &TouchJoystick::handle);
}

}  // namespace engine::input
