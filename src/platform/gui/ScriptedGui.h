#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/IImmediateGui.h"

namespace engine::gui {

// The headless debug GUI: it draws nothing, remembers the buttons of the pass, and reports a
// button as pressed when a script asked for its label with Press. A press is used by the first
// button of that label drawn in the next pass; a press no button took stays pending.
class ScriptedGui : public IImmediateGui {
 public:
  struct DrawnButton {
    GuiRect rect;
    std::string label;
  };

  void Press(std::string label) { pending_ = std::move(label); }
  bool pressPending() const { return pending_.has_value(); }

  // The buttons drawn so far, in order.
  const std::vector<DrawnButton>& buttons() const { return buttons_; }

  bool Button(const GuiRect& rect, std::string_view label) override;

 private:
  std::optional<std::string> pending_;
  std::vector<DrawnButton> buttons_;
};

}  // namespace engine::gui
