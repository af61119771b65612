#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace engine::input {

class Input;

// The names a keyboard and mouse feed, and how far a mouse drag goes.
struct DesktopControlNames {
  std::string horizontal = "Horizontal";  // D / right arrow +1, A / left arrow -1
  std::string vertical = "Vertical";      // W / up arrow +1, S / down arrow -1
  std::string jump = "Jump";              // Space
  std::string run = "Run";                // either Shift
  // The car's and the motorbike's sets, on the same keys: D / A steer, W / S throttle, Space brakes.
  std::string carSteer = "CarSteer", carThrottle = "CarThrottle", carHandbrake = "CarHandbrake";
  std::string bikeSteer = "BikeSteer", bikeThrottle = "BikeThrottle", bikeBrake = "BikeBrake";
  std::string mouseX = "Mouse X";  // drag with the left or right button, pixels x mouseScale
  std::string mouseY = "Mouse Y";
  float mouseScale = 0.1f;
};

// Plays the on-screen controls from a keyboard and mouse: keys feed the stick axes and buttons, a
// mouse drag feeds "Mouse X" / "Mouse Y" (this frame's movement; 0 when the mouse is still). A drag
// that begins over a UI widget (the stick, a button) moves no camera. Front ends call Apply before
// every Engine::Step, after feeding the frame's key and mouse events into Input.
class DesktopControls {
 public:
  explicit DesktopControls(DesktopControlNames names = {});

  void Apply(Engine& engine, Input& input);

 private:
  DesktopControlNames names_;
  glm::vec2 lastMouse_{0.0f};
  bool dragging_ = false;
  bool started_ = false;
};

}  // namespace engine::input
