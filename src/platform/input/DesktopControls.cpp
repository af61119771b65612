/*
 * Translates the keys and mouse state held by Input into named axes and buttons, all written under
 * one source id, the address of this object. Keys are read afresh on each Apply; only the mouse
 * needs memory, the last position and whether the current drag counts.
 */
#include "platform/input/DesktopControls.h"

#include <cstdint>

#include "platform/input/Input.h"
#include "platform/input/PointerPositions.h"

namespace engine::input {

DesktopControls::DesktopControls(DesktopControlNames names) : names_(std::move(names)) {}

void DesktopControls::Apply(Engine& engine, Input& input) {
  auto source = reinterpret_cast<std::uintptr_t>(this);
  auto key = [&](Key a, Key b) { return input.GetKey(a) || input.GetKey(b) ? 1.0f : 0.0f; };
  VirtualAxes& axes = input.axes();
  // Opposite keys cancel out: D and A held together give 0.
  float across = key(Key::D, Key::RightArrow) - key(Key::A, Key::LeftArrow);
  float ahead = key(Key::W, Key::UpArrow) - key(Key::S, Key::DownArrow);
  bool space = input.GetKey(Key::Space);
  axes.SetAxis(names_.horizontal, source, across);
  axes.SetAxis(names_.vertical, source, ahead);
  axes.SetButton(names_.jump, source, space);
  axes.SetAxis(names_.carSteer, source, across);
  axes.SetAxis(names_.carThrottle, source, ahead);
  axes.SetButton(names_.carHandbrake, source, space);
  axes.SetAxis(names_.bikeSteer, source, across);
  axes.SetAxis(names_.bikeThrottle, source, ahead);
  axes.SetButton(names_.bikeBrake, source, space);
  axes.SetButton(names_.run, source, input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift));

  glm::vec2 mouse = input.mousePosition();
  // Decided once, at the press, so a drag that starts off the UI goes on counting when it passes
  // over a widget.
  if (input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1)) dragging_ = !PointerPositions::IsOverUi(engine, -1);
  bool held = input.GetMouseButton(0) || input.GetMouseButton(1);
  // The first Apply has no earlier position to measure from, so it gives no movement. Later, 30
  // pixels at a scale of 0.1 give 3.
  glm::vec2 delta = held && dragging_ && started_ ? (mouse - lastMouse_) * names_.mouseScale : glm::vec2(0.0f);
  if (!held) dragging_ = false;
  axes.SetAxis(names_.mouseX, source, delta.x);
  axes.SetAxis(names_.mouseY, source, delta.y);
  lastMouse_ = mouse;
  started_ = true;
}

}  // namespace engine::input
