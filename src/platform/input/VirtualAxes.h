#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

// Named axes and buttons ("Horizontal", "Jump", "Mouse X"; the names are content) that on-screen
// controls and key mappings feed and game code reads by name.
//
// Every feeder is a source (a joystick widget, the keyboard mapping, a script) with an id of its
// own; several may feed one name. An axis reads the value of largest magnitude among its sources; a
// button is held while any of its sources holds it. A name exists from the first time any source
// feeds or declares it, and stays known (reading 0 / not held) after its sources go, so a control
// that is hidden for a while does not make its name unknown.
//
// Feeding happens between frames or during one; "down" and "up" are the changes since the last
// EndFrame, like key presses: a press and a release between two frames read as down and up in one
// frame, never held. Steady feeding allocates nothing.
class VirtualAxes {
 public:
  using SourceId = std::uintptr_t;

  // Makes a name known without giving it a value (a control that is not pressed yet).
  void DeclareAxis(std::string_view name);
  void DeclareButton(std::string_view name);
  // The source's value for the axis; -1..1 for sticks, unbounded for deltas such as "Mouse X".
  void SetAxis(std::string_view name, SourceId source, float value);
  void SetButton(std::string_view name, SourceId source, bool held);
  // The source stops feeding anything: its axes fall back to the others, its buttons are let go.
  void RemoveSource(SourceId source);

  bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }
  bool HasButton(std::string_view name) const { return FindButton(name) != nullptr; }
  // 0 for an unknown name.
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // Ends the frame's down and up flags; call after each Engine::Step.
  void EndFrame();
  // Lets everything go without reporting it (focus lost); names stay known.
  void Clear();

 private:
  struct AxisFeed {
    SourceId source;
    float value;
  };
  struct Axis {
    std::string name;
    std::vector<AxisFeed> feeds;
  };
  struct Button {
    std::string name;
    std::vector<SourceId> holders;  // sources holding it now
    bool down = false, up = false;
  };

  const Axis* FindAxis(std::string_view name) const;
  const Button* FindButton(std::string_view name) const;
  Axis& AxisNamed(std::string_view name);
  Button& ButtonNamed(std::string_view name);
  static void Release(Button& button, SourceId source);

  std::vector<Axis> axes_;
  std::vector<Button> buttons_;
};

}  // namespace engine::input
