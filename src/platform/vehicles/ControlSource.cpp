#include "platform/vehicles/ControlSource.h"

namespace engine::vehicles {

namespace {
// No named controls: every axis at rest, every button up.
class NoControls : public ControlSource {
 public:
  float GetAxis(std::string_view) const override { return 0; }
  bool GetButton(std::string_view) const override { return false; }
};
}  // namespace

const ControlSource& ControlSource::ForEngine(const Engine&) {
  static const NoControls none;
  return none;
}

}  // namespace engine::vehicles
