#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/LightDraw.h"

namespace engine::render {

class Camera;

// What a frame is seen with. Valid during the BeginFrame call only.
struct FrameInfo {
  glm::vec2 screenSize{1920.0f, 1080.0f};  // pixels
  bool hasCamera = false;                  // false: no mesh or sprite is drawn this frame
  glm::mat4 view{1.0f};                    // world to view (+z forward)
  glm::mat4 projection{1.0f};              // view to clip, depth -1..1
  glm::vec3 cameraPosition{0.0f};
  Color backgroundColor = Color::Black();
  std::span<const LightDraw> lights;
  const Camera* camera = nullptr;
};

}  // namespace engine::render
