#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace engine::ui {
class Graphic;
class NavigationMarkers;
}  // namespace engine::ui

namespace engine::render {

// One widget to draw over the scene, in draw order (bottom first). The rectangle is in reference
// pixels of its canvas, whose (0,0)..canvasSize the backend stretches over the whole screen.
// Views and pointers are valid during the DrawUi call only.
//
// A Marker is one navigation target of a NavigationMarkers component: `rect` is centred on the
// placement, `markerAngle` points from the canvas centre towards the target, and the backend shows
// the distance. Markers come right after the last widget of their canvas.
struct UiDraw {
  enum class Kind { Image, Text, Marker };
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
  float ringThickness = 0;  // Radial360: a swept ring of this width instead of the rectangle
  // Texts
  std::string_view text;
  float fontSize = 0;
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  const ui::RichText* richText = nullptr;  // the text read for markup (Texts from a scene)
  int visibleCharacters = -1;              // of richText's characters; negative: all
  // Markers
  bool markerOnScreen = false;
  float markerAngle = 0;                           // degrees counter-clockwise from +x
  float markerDistance = 0;                        // metres
  const ui::Graphic* source = nullptr;             // Image and Text
  const ui::NavigationMarkers* markers = nullptr;  // Marker
};

}  // namespace engine::render
