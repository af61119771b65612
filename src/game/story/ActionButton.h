#pragma once

#include <string_view>

namespace engine {
class Component;
class SceneObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class _UIPresser;

// The parts of the HUD's action button as the button relays reach them: the button, the presser
// and image on its object, and its parent, the holder. Each getter writes one warning naming the
// relay and its field `Button` when the part is missing, and returns nullptr. Lives for one call.
class ActionButton {
 public:
  ActionButton(const engine::Component& relay, engine::ui::Button* button) : relay_(relay), button_(button) {}

  // False, with a warning, when the relay's Button is not set.
  bool Present() const;
  engine::ui::Button& button() const { return *button_; }
  _UIPresser* Presser() const;
  engine::ui::Image* Image() const;
  engine::SceneObject* Holder() const;

  // Activates the button's object, then (withHolder) the holder.
  void Show(bool withHolder) const;
  // Clears the click list's run-time listeners and deactivates the button's object, then the holder.
  void ClearAndHide() const;

 private:
  void Missing(std::string_view part) const;
  const engine::Component& relay_;
  engine::ui::Button* button_;
};

}  // namespace game
