#pragma once

namespace engine::gui {

class IImmediateGui;

// A component that draws a developer panel. RunGuiPass calls OnGUI of every enabled one on an
// active object, once per pass.
class IGuiHandler {
 public:
  virtual ~IGuiHandler() = default;
  virtual void OnGUI(IImmediateGui& gui) = 0;
};

}  // namespace engine::gui
