/*
 * Turns decisions into widget events, axis values and button states, and times them on a clock
 * that counts from the last StartLevelClock. Axis and button names are remembered as they are fed,
 * so ReleaseControls can undo them without a fixed list. Chance and ReactionDelay draw from one
 * generator seeded by the options, so an added or reordered draw changes the choices after it.
 */
#include "app/runner/autoplay/PlayContext.h"

#include <ostream>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"

namespace runner {

namespace {
// The source id of the axes and buttons the autoplayer feeds.
constexpr engine::input::VirtualAxes::SourceId kAutoplaySource = 0xA070;
}  // namespace

PlayContext::PlayContext(engine::Engine& engine, engine::input::Input& input, const AutoplayOptions& options)
    : engine_(engine), input_(input), options_(options), random_(options.seed) {}

double PlayContext::now() const { return engine_.time().time - levelStart_; }

void PlayContext::StartLevelClock() { levelStart_ = engine_.time().time; }

bool PlayContext::Click(engine::SceneObject* widget) {
  if (!widget) return false;
  // Held in a named local so that it spans the whole event, result included.
  engine::Engine::OutsideCall call(engine_);
  return engine::ui::UiEvents::Click(*widget) > 0;
}

bool PlayContext::Press(engine::SceneObject* widget) {
  if (!widget) return false;
  engine::Engine::OutsideCall call(engine_);
  return engine::ui::UiEvents::PointerDown(*widget) > 0;
}

bool PlayContext::Release(engine::SceneObject* widget) {
  if (!widget) return false;
  engine::Engine::OutsideCall call(engine_);
  return engine::ui::UiEvents::PointerUp(*widget) > 0;
}

void PlayContext::SetAxis(const std::string& name, float value) {
  input_.axes().SetAxis(name, kAutoplaySource, value);
  axes_.insert(name);
}

void PlayContext::SetButton(const std::string& name, bool down) {
  input_.axes().SetButton(name, kAutoplaySource, down);
  buttons_.insert(name);
}

void PlayContext::ReleaseControls() {
  // Names stay in the sets, so a later release writes the same zeros again.
  for (const std::string& name : axes_) input_.axes().SetAxis(name, kAutoplaySource, 0.0f);
  for (const std::string& name : buttons_) input_.axes().SetButton(name, kAutoplaySource, false);
}

void PlayContext::Note(const std::string& text) {
  if (trace) *trace << fmt::format("autoplay: {:.2f} s: {}", now(), text) << std::endl;
}

bool PlayContext::Chance(double p) { return random_.Value() < p; }

// A reaction of 0.8 s gives 0.6 to 1.0 s; zero gives no delay.
double PlayContext::ReactionDelay() { return options_.reaction * random_.Range(0.75f, 1.25f); }

}  // namespace runner
