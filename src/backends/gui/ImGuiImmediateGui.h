#pragma once

#include <string_view>

#include "platform/gui/IImmediateGui.h"

namespace backends {

// The engine's immediate-mode debug GUI on Dear ImGui: the buttons of one GUI pass sit where their
// rectangles say (screen pixels from the top-left) on one clear window over the whole screen.
// Make one inside an ImGui frame (ImGuiLayer::Draw) for each pass, and let it go before the frame
// ends.
class ImGuiImmediateGui : public engine::gui::IImmediateGui {
 public:
  ImGuiImmediateGui();
  ~ImGuiImmediateGui() override;
  ImGuiImmediateGui(const ImGuiImmediateGui&) = delete;
  ImGuiImmediateGui& operator=(const ImGuiImmediateGui&) = delete;

  bool Button(const engine::gui::GuiRect& rect, std::string_view label) override;
  int buttons() const { return buttons_; }

 private:
  int buttons_ = 0;  // drawn this pass; also tells apart buttons of one label
};

}  // namespace backends
