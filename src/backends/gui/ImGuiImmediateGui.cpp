/*
 * Draws one pass of debug buttons on a borderless, see-through ImGui window: the constructor opens
 * it, each Button call places one button, and the destructor closes it.
 */
#include "backends/gui/ImGuiImmediateGui.h"

#include <string>

#include <imgui.h>

namespace backends {

ImGuiImmediateGui::ImGuiImmediateGui() {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::SetNextWindowBgAlpha(0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  // Below every other ImGui window, and clicks between the buttons go on to them.
  ImGui::Begin("##game panels", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse);
}

ImGuiImmediateGui::~ImGuiImmediateGui() {
  // Undoes the constructor's steps in reverse; the 2 below matches its two PushStyleVar calls.
  ImGui::End();
  ImGui::PopStyleVar(2);
}

bool ImGuiImmediateGui::Button(const engine::gui::GuiRect& rect, std::string_view label) {
  // Rectangles are framebuffer pixels; ImGui lays out in window points.
  const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
  const float sx = scale.x > 0 ? scale.x : 1.0f, sy = scale.y > 0 ? scale.y : 1.0f;
  ImGui::SetCursorPos(ImVec2(rect.x / sx, rect.y / sy));
  // The id is the button's place in the pass, so the order of calls has to stay the same between
  // frames for a press and its release to meet.
  ImGui::PushID(buttons_++);
  bool pressed = ImGui::Button(std::string(label).c_str(), ImVec2(rect.width / sx, rect.height / sy));
  ImGui::PopID();
  return pressed;
}

}  // namespace backends
