/*
 * Plays the flash, the rising mark and the shake of a verdict as routines that advance frame by
 * frame. Right and Wrong both enter through Play, which sets the mark's text, colour and place and
 * then starts Flash and, for a wrong verdict, Shake. The counter run_ lets a new verdict take the
 * flash and mark over from an older routine, while shaking_ keeps a second shake from starting
 * during the first.
 */
#include "game/screening/VerdictFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace game {

void VerdictFeedback::Right(engine::SceneObject* where) { Play(true, where); }
void VerdictFeedback::Wrong(engine::SceneObject* where) { Play(false, where); }

void VerdictFeedback::Play(bool right, engine::SceneObject* where) {
  if (!sceneObject().activeInHierarchy()) return;
  engine::ui::Text* label = mark.Get();
  if (label) {
    label->text = right ? rightText : wrongText;
    label->color = right ? engine::Color{0.3f, 0.95f, 0.45f, 1.0f} : engine::Color{1.0f, 0.35f, 0.3f, 1.0f};
    auto* rect = label->sceneObject().GetComponent<engine::ui::RectTransform>();
    const engine::render::Camera* view = engine::render::Camera::Main(engine());
    const engine::ui::Canvas* canvas = engine::ui::UiLayout::RootCanvas(label->sceneObject());
    // If one of these is missing the mark is still shown, at the position it had before.
    if (rect && view && canvas && where) {
      const glm::vec2 screen = engine().application().screenSize;
      const glm::vec3 above = where->transform().position() + glm::vec3(0.0f, 2.6f, 0.0f);
      const glm::vec3 point = view->WorldToScreenPoint(above, screen);
      // A point that is not in front of the camera has no useful screen position, so the mark is
      // left where it was.
      if (point.z > 0) rect->anchoredPosition = engine::ui::UiLayout::ScreenToCanvas(glm::vec2(point), screen, *canvas);
    }
    label->sceneObject().SetActive(true);
  }
  if (engine::ui::Image* image = flash.Get()) image->sceneObject().SetActive(true);
  // run_ goes up before Flash receives it, so the new routine matches run_ and an older one stops
  // at its next check.
  StartRoutine(Flash(right ? rightColor : wrongColor, ++run_));
  if (!right && !shaking_) StartRoutine(Shake());
}

engine::Routine VerdictFeedback::Flash(engine::Color color, int run) {
  // A duration of 0 or less skips the loop, so nothing is divided by it and both objects are
  // hidden at once.
  for (float t = 0; t < duration && run == run_;) {
    // With a duration of 0.8, t = 0.6 leaves 0.25: the flash has a quarter of its alpha and the
    // mark half. The mark stays opaque for the first half.
    const float left = 1.0f - t / duration;
    if (engine::ui::Image* image = flash.Get()) image->color = engine::Color{color.r, color.g, color.b, color.a * left};
    if (engine::ui::Text* label = mark.Get()) {
      label->color.a = std::min(1.0f, 2.0f * left);
      if (auto* rect = label->sceneObject().GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition.y += 60.0f * engine().time().unscaledDeltaTime;  // the mark rises as it fades
    }
    co_await engine::NextFrame();
    t += engine().time().unscaledDeltaTime;
  }
  // A newer run is using the same flash and mark by now; hiding them here would cut it short.
  if (run != run_) co_return;
  if (engine::ui::Image* image = flash.Get()) image->sceneObject().SetActive(false);
  if (engine::ui::Text* label = mark.Get()) label->sceneObject().SetActive(false);
}

engine::Routine VerdictFeedback::Shake() {
  engine::SceneObject* target = shake.Get();
  if (!target) co_return;
  // Set only once a target is known, so that a missing one does not block later shakes.
  shaking_ = true;
  // Has to be read while the target is at rest. A shake begun during another would take a
  // displaced position as its rest and leave the target there, which the shaking_ test in Play
  // prevents.
  const glm::vec3 rest = target->transform().localPosition;
  for (float t = 0; t < shakeSeconds;) {
    const float strength = shakeAmplitude * (1.0f - t / shakeSeconds);
    // Two unrelated frequencies make a jitter without touching the game's random draws.
    if (engine::SceneObject* o = shake.Get())
      o->transform().localPosition = rest + glm::vec3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), 0.0f) * strength;
    co_await engine::NextFrame();
    t += engine().time().unscaledDeltaTime;
  }
  // The last offset is not exactly zero, so the rest position is put back. The handle is looked up
  // again because the object may have gone during a wait.
  if (engine::SceneObject* o = shake.Get()) o->transform().localPosition = rest;
  shaking_ = false;
}

void VerdictFeedback::Register(engine::ComponentRegistry& registry) {
  registry.Add<VerdictFeedback>("VerdictFeedback")
      .Field("flash", &VerdictFeedback::flash)
      .Field("mark", &VerdictFeedback::mark)
      .Field("shake", &VerdictFeedback::shake)
      .Field("rightColor", &VerdictFeedback::rightColor)
      .Field("wrongColor", &VerdictFeedback::wrongColor)
      .Field("rightText", &VerdictFeedback::rightText)
      .Field("wrongText", &VerdictFeedback::wrongText)
      .Field("duration", &VerdictFeedback::duration)
      .Field("shakeSeconds", &VerdictFeedback::shakeSeconds)
      .Field("shakeAmplitude", &VerdictFeedback::shakeAmplitude)
      .Operation("Right", &VerdictFeedback::Right)
      .Operation("Wrong", &VerdictFeedback::Wrong);
}

}  // namespace game
