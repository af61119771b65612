#pragma once

#include <string_view>

namespace engine::input {
class VirtualAxes;
}

namespace engine::vehicles {

// Named axes and buttons a driver's controls are read from ("CarThrottle", "CarHandbrake": the
// names are content). The vehicle kits read the engine's input through InputControls unless a test
// or a tool hands a vehicle a source of its own.
class IControlSource {
 public:
  virtual ~IControlSource() = default;
  // -1..1 for sticks; 0 for an unknown name.
  virtual float GetAxis(std::string_view name) const = 0;
  virtual bool GetButton(std::string_view name) const = 0;
};

// The named axes and buttons of an engine's input: on-screen controls and the keyboard mapping.
class InputControls : public IControlSource {
 public:
  explicit InputControls(const input::VirtualAxes& axes) : axes_(axes) {}
  float GetAxis(std::string_view name) const override;
  bool GetButton(std::string_view name) const override;

 private:
  const input::VirtualAxes& axes_;
};

}  // namespace engine::vehicles
