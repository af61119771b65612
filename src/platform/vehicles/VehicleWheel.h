#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class ComponentRegistry;
class SceneObject;

namespace vehicles {

// One wheel of a car or motorbike, on an object below the vehicle's root. The object's position is
// where the suspension meets the body (its top), at rest; the kit never moves it. `visual`, if
// set, is the tyre the kit places each frame: sprung, steered and spinning.
class VehicleWheel : public Component {
 public:
  float radius = 0.35f;               // metres
  float suspensionRestLength = 0.3f;  // metres from the mount down to the wheel centre, unloaded
  bool steered = false;               // turns with the steering
  bool powered = false;               // the engine drives it
  bool handbrake = false;             // the handbrake locks it
  Handle<SceneObject> visual;

  // Why the settings make no wheel ("radius must be positive, got 0"), or "".
  std::string Problem() const;

  static void Register(ComponentRegistry& registry);
};

}  // namespace vehicles
}  // namespace engine
