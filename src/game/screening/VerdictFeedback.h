#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// Makes a verdict felt when a gate judges a passenger: the screen flashes green or red, a mark
// ("Correct!" or "Wrong!") rises over the place where the passenger left (the gate object the
// event list passes), and a wrong verdict shakes `shake` (the main camera). Runs on unscaled time,
// so that the last verdict's feedback plays out although the screening's end stops game time.
class VerdictFeedback : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> flash;  // a full-screen image; its colour is set while it flashes
  engine::Handle<engine::ui::Text> mark;    // positioned over the passenger; anchored at the canvas's bottom-left
  engine::Handle<engine::SceneObject> shake;
  engine::Color rightColor{0.19f, 0.82f, 0.35f, 0.35f};
  engine::Color wrongColor{1.0f, 0.27f, 0.23f, 0.45f};
  std::string rightText = "Correct!";
  std::string wrongText = "Wrong!";
  float duration = 0.8f;  // seconds the flash and the mark last
  float shakeSeconds = 0.4f;
  float shakeAmplitude = 0.12f;  // metres

  void Right(engine::SceneObject* where);
  void Wrong(engine::SceneObject* where);

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Play(bool right, engine::SceneObject* where);
  engine::Routine Flash(engine::Color color, int run);
  engine::Routine Shake();
  int run_ = 0;  // the newest feedback; an older one stops touching the flash and mark
  bool shaking_ = false;
};

}  // namespace game
