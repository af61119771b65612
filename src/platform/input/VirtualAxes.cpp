/*
 * Stores axes and buttons in two vectors that are searched by name, and adds an entry the first
 * time a name is fed or declared. Setters record what each source contributes; getters combine
 * those contributions when asked. Button edges are flags raised by SetButton and Release, and they
 * last until EndFrame or Clear.
 */
#include "platform/input/VirtualAxes.h"

#include <algorithm>
#include <cmath>

namespace engine::input {

const VirtualAxes::Axis* VirtualAxes::FindAxis(std::string_view name) const {
  for (const Axis& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

const VirtualAxes::Button* VirtualAxes::FindButton(std::string_view name) const {
  for (const Button& b : buttons_)
    if (b.name == name) return &b;
  return nullptr;
}

// The returned reference is good only until another axis is added, because push_back may move the
// elements.
VirtualAxes::Axis& VirtualAxes::AxisNamed(std::string_view name) {
  if (const Axis* a = FindAxis(name)) return const_cast<Axis&>(*a);
  axes_.push_back(Axis{std::string(name), {}});
  return axes_.back();
}

VirtualAxes::Button& VirtualAxes::ButtonNamed(std::string_view name) {
  if (const Button* b = FindButton(name)) return const_cast<Button&>(*b);
  buttons_.push_back(Button{std::string(name), {}, false, false});
  return buttons_.back();
}

void VirtualAxes::DeclareAxis(std::string_view name) { AxisNamed(name); }
void VirtualAxes::DeclareButton(std::string_view name) { ButtonNamed(name); }

void VirtualAxes::SetAxis(std::string_view name, SourceId source, float value) {
  // A NaN or infinity is stored as 0; an infinity would otherwise outweigh every finite feed in
  // GetAxis.
  if (!std::isfinite(value)) value = 0.0f;
  Axis& axis = AxisNamed(name);
  for (AxisFeed& f : axis.feeds)
    if (f.source == source) {
      f.value = value;
      return;
    }
  axis.feeds.push_back({source, value});
}

void VirtualAxes::SetButton(std::string_view name, SourceId source, bool held) {
  Button& button = ButtonNamed(name);
  bool holding = std::find(button.holders.begin(), button.holders.end(), source) != button.holders.end();
  // A source repeating its state changes nothing, so holding a button does not raise down again.
  if (held == holding) return;
  if (held) {
    // If A presses, B presses, A lets go and B lets go, down comes from A's press and up from B's
    // release.
    if (button.holders.empty()) button.down = true;
    button.holders.push_back(source);
  } else {
    Release(button, source);
  }
}

void VirtualAxes::Release(Button& button, SourceId source) {
  auto before = button.holders.size();
  std::erase(button.holders, source);
  // RemoveSource calls this for every button, so one that nobody held must not report up.
  if (before > 0 && button.holders.empty()) button.up = true;
}

void VirtualAxes::RemoveSource(SourceId source) {
  for (Axis& a : axes_) std::erase_if(a.feeds, [source](const AxisFeed& f) { return f.source == source; });
  for (Button& b : buttons_) Release(b, source);
}

float VirtualAxes::GetAxis(std::string_view name) const {
  const Axis* axis = FindAxis(name);
  if (!axis) return 0.0f;
  float best = 0.0f;
  // On equal magnitudes the feed added first wins: 1 then -1 reads 1.
  for (const AxisFeed& f : axis->feeds)
    if (std::abs(f.value) > std::abs(best)) best = f.value;
  return best;
}

bool VirtualAxes::GetButton(std::string_view name) const {
  const Button* b = FindButton(name);
  return b && !b->holders.empty();
}

bool VirtualAxes::GetButtonDown(std::string_view name) const {
  const Button* b = FindButton(name);
  return b && b->down;
}

bool VirtualAxes::GetButtonUp(std::string_view name) const {
  const Button* b = FindButton(name);
  return b && b->up;
}

void VirtualAxes::EndFrame() {
  for (Button& b : buttons_) b.down = b.up = false;
}

void VirtualAxes::Clear() {
  for (Axis& a : axes_) a.feeds.clear();
  for (Button& b : buttons_) {
    b.holders.clear();
    b.down = b.up = false;
  }
}

}  // namespace engine::input
