#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"

namespace engine::camera {

// How an axis turns its input into motion.
enum class AxisSpeedMode {
  MaxSpeed = 0,        // input is a rate: value += input x speed x seconds (sticks, keys)
  InputValueGain = 1,  // input is a per-frame delta: value += input x speed (mouse and touch drags)
};

// One input axis of an orbit camera: its value, the input that moves it, and where that input comes
// from. With an input-axis name the camera reads that named axis every frame into `inputAxisValue`;
// with an empty name it reads nothing and whoever owns the camera writes `inputAxisValue` itself.
struct CameraAxis {
  float value = 0.0f;
  float inputAxisValue = 0.0f;
  std::string inputAxisName;
  AxisSpeedMode speedMode = AxisSpeedMode::InputValueGain;
  float speed = 1.0f;  // value units per input unit (per second in MaxSpeed mode)
  float minValue = -180.0f;
  float maxValue = 180.0f;
  bool wrap = true;  // past one end comes back at the other (an angle); otherwise clamped
  bool invertInput = false;

  // One frame of `seconds`: moves the value by the input and keeps it in range.
  void Advance(float seconds);
  // Puts `value` into range as the settings say (a written value, a wrapped angle).
  void Normalise();
  bool operator==(const CameraAxis&) const = default;
};

}  // namespace engine::camera

namespace engine {

template <>
struct EnumNames<camera::AxisSpeedMode> {
  static constexpr std::array names{"MaxSpeed", "InputValueGain"};
};

// In content: {"value": 0, "inputAxisName": "Mouse X", "speedMode": "InputValueGain", "speed": 3,
// "minValue": -180, "maxValue": 180, "wrap": true, "invertInput": false}; every key optional.
template <>
struct FieldTraits<camera::CameraAxis> {
  static const char* TypeName() { return "axis"; }
  static bool Read(const nlohmann::json& j, camera::CameraAxis& out, FieldContext& ctx);
  static nlohmann::json Write(const camera::CameraAxis& axis);
  static void Remap(camera::CameraAxis&, const CloneMap&) {}
  static nlohmann::json Schema();
};

}  // namespace engine
