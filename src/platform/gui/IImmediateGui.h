#pragma once

#include <string_view>

namespace engine::gui {

// A rectangle of the debug GUI in screen pixels: origin at the top-left of the screen, y down, as
// immediate-mode debug panels are laid out.
struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const GuiRect&) const = default;
};

// The immediate-mode debug GUI that developer panels draw with. A panel calls these every GUI pass
// (IGuiHandler::OnGUI); nothing is kept between passes. A front end implements it: the desktop
// player with Dear ImGui, shown by a key; the headless runner with ScriptedGui, whose buttons are
// pressed by a script.
class IImmediateGui {
 public:
  virtual ~IImmediateGui() = default;
  // Draws a button; true in the pass in which the player pressed it.
  virtual bool Button(const GuiRect& rect, std::string_view label) = 0;
};

}  // namespace engine::gui
