#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace engine::ui {
class Graphic;
}

namespace engine::render {

// One widget to draw over the scene, in draw order (bottom first). The rectangle is in reference
// pixels of its canvas, whose (0,0)..canvasSize the backend stretches over the whole screen.
// Views and pointers are valid during the DrawUi call only.
struct UiDraw {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  ui::Rect rect;
  glm::vec2 canvasSize{1920.0f, 1080.0f};
  int sortingOrder = 0;
  Color color;  // alpha already multiplied by the CanvasGroups above the widget
  // Images
  std::string_view sprite;
  float fillAmount = 1;
  ui::FillMethod fillMethod = ui::FillMethod::Horizontal;
  ui::FillOrigin fillOrigin = ui::FillOrigin::Left;
  bool fillClockwise = true;
  // Texts
  std::string_view text;
  float fontSize = 0;
  const ui::Graphic* source = nullptr;
};

}  // namespace engine::render
