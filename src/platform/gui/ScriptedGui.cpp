/*
 * Records each button drawn and uses up the pending press on the first exact label match.
 */
#include "platform/gui/ScriptedGui.h"

namespace engine::gui {

bool ScriptedGui::Button(const GuiRect& rect, std::string_view label) {
  buttons_.push_back({rect, std::string(label)});
  if (!pending_ || *pending_ != label) return false;
  pending_.reset();
  return true;
}

}  // namespace engine::gui
