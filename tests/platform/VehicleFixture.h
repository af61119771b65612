#pragma once

#include <map>
#include <string>
#include <string_view>

#include "PhysicsFixture.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/IControlSource.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/VehicleClasses.h"
#include "platform/vehicles/VehicleWheel.h"

namespace enginetest {

// Named controls a test sets by hand.
class FakeControls : public engine::vehicles::IControlSource {
 public:
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, bool, std::less<>> buttons;

  float GetAxis(std::string_view name) const override {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
  }
  bool GetButton(std::string_view name) const override {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second;
  }
};

// A physics world with a wide flat ground (its top at y = 0) and builders for a car and a bike.
class VehicleTest : public PhysicsTest {
 protected:
  VehicleTest() {
    engine::vehicles::RegisterVehicleClasses(registry);
    Box(Make("Ground", {0, -0.5f, 0}), {1000, 1, 1000});
  }

  engine::vehicles::VehicleWheel& Wheel(engine::SceneObject& vehicle, const std::string& name, glm::vec3 at, bool front,
                                        float radius = 0.35f) {
    engine::SceneObject& mount = Child(vehicle, name);
    mount.transform().localPosition = at;
    auto* wheel = mount.AddComponent<engine::vehicles::VehicleWheel>();
    wheel->radius = radius;
    wheel->steered = front;
    wheel->powered = !front;
    wheel->handbrake = !front;
    return *wheel;
  }

  // A 1200 kg car, 1.8 x 4 m, resting on four wheels with its centre of mass at the axles.
  engine::vehicles::CarController& Car(const std::string& name = "Car", glm::vec3 at = {0, 0.6f, 0},
                                       bool withWheels = true) {
    engine::SceneObject& car = Make(name, at);
    Body(car).mass = 1200;
    Box(car, {1.8f, 0.6f, 4.0f}).center = {0, 0.35f, 0};
    auto* controller = car.AddComponent<engine::vehicles::CarController>();
    if (withWheels) {
      Wheel(car, "FrontLeft", {-0.8f, 0, 1.3f}, true);
      Wheel(car, "FrontRight", {0.8f, 0, 1.3f}, true);
      Wheel(car, "RearLeft", {-0.8f, 0, -1.3f}, false);
      Wheel(car, "RearRight", {0.8f, 0, -1.3f}, false);
    }
    controller->SetControlSource(&controls);
    controller->StartDriving();
    return *controller;
  }

  // A 250 kg motorbike with its wheels 1.4 m apart, its centre of mass low between them, and a
  // lean root for the frame and rider.
  engine::vehicles::MotorbikeController& Bike(const std::string& name = "Bike", glm::vec3 at = {0, 0.4f, 0}) {
    engine::SceneObject& bike = Make(name, at);
    Body(bike).mass = 250;
    Box(bike, {0.4f, 0.5f, 1.6f}).center = {0, 0.2f, 0};
    auto* controller = bike.AddComponent<engine::vehicles::MotorbikeController>();
    Wheel(bike, "Front", {0, 0.25f, 0.7f}, true, 0.32f);
    Wheel(bike, "Rear", {0, 0.25f, -0.7f}, false, 0.32f);
    controller->leanRoot = engine::Handle<engine::SceneObject>(&Child(bike, "Frame"));
    controller->SetControlSource(&controls);
    controller->StartDriving();
    return *controller;
  }

  void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
  // Degrees of heading, positive turned right (towards +x) from +z.
  static float Heading(const engine::Component& c) {
    glm::vec3 f = c.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  FakeControls controls;
};

}  // namespace enginetest
