#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace engine::vehicles {

// Named axes and buttons a driver's controls are read from ("Vertical", "Brake": the names are
// content). The vehicle kits read through this, so that a test or a tool can drive them with
// controls of its own; ForEngine gives the engine's own named controls.
class ControlSource {
 public:
  virtual ~ControlSource() = default;
  // -1..1 for sticks; 0 for an unknown name.
  virtual float GetAxis(std::string_view name) const = 0;
  virtual bool GetButton(std::string_view name) const = 0;

  // The named controls of `engine`'s input (on-screen controls and key mappings).
  static const ControlSource& ForEngine(const Engine& engine);
};

}  // namespace engine::vehicles
