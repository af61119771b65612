/*
 * Routes each SDL event two ways: into Input as key, mouse and touch state, and into UiEvents as
 * downs, drags, ups and clicks on widgets. Handle converts positions to bottom-left pixels, then
 * passes them to PointerDown, PointerMove and PointerUp. These share `touchIds_`, which says which
 * pointers are held, and `presses_`, which remembers the widget each press began on and the object
 * that took it. Pausing or going to the background empties both, so what is left of an interrupted
 * press is ignored.
 */
#include "backends/sdl/SdlInput.h"

#include <algorithm>

#include <SDL.h>

#include "backends/sdl/KeyMap.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"

namespace backends {

using engine::ui::UiEvents;

SdlInput::SdlInput(engine::Engine& engine, engine::input::Input& input) : engine_(engine), input_(input) {}

// Scales points to pixels and flips y. With a 1280x720 window and a 2560x1440 drawable the scale
// is 2, so the point (100, 20) becomes (200, (720 - 20) * 2) = (200, 1400). The window size is
// raised to at least 1 so that a zero size cannot divide by zero.
glm::vec2 SdlInput::ToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
  glm::vec2 scale = glm::vec2(drawableSize) / window;
  return {windowPoint.x * scale.x, (window.y - windowPoint.y) * scale.y};
}

// Ends every press without a click: the object that took the down hears an up at its last known
// point. A finger or button still physically down afterwards has no touch id, so its later moves
// and its up do nothing until it is pressed again.
void SdlInput::ReleaseEverything() {
  // Every finger lifts: a held widget (a hold-to-fill button, a slider) hears its release.
  std::vector<Press> held;
  // Emptied before the handlers run, so the loop walks a list of its own that they cannot change.
  held.swap(presses_);
  engine::Engine::OutsideCall call(engine_);
  for (const Press& press : held)
    if (engine::SceneObject* took = press.took.Get())
      UiEvents::PointerUp(*took,
                          {UiEvents::ScreenToObjectCanvas(*took, press.last, screenSize_), press.pointerId, took});
  input_.Clear();
  touchIds_.Clear();
}

// Does nothing when the state is unchanged, so a repeated focus event neither releases input nor
// tells the engine again. Releases come before the pause, so widgets hear them while the
// application still runs.
void SdlInput::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) ReleaseEverything();
  engine::Engine::OutsideCall call(engine_);
  engine_.SetApplicationPaused(paused);
}

// Compares with the engine's own state rather than `paused_`, because losing focus may already
// have set `paused_` before the background event comes.
void SdlInput::SetBackground(bool background) {
  if (background == engine_.inBackground()) return;
  if (background) ReleaseEverything();
  engine::Engine::OutsideCall call(engine_);
  // The background's pause takes the place of the focus's: a later focus event changes nothing.
  paused_ = background;
  if (background) engine_.EnterBackground();
  else
    engine_.EnterForeground();
}

// `fingerId` is the id UI events carry: -1 for the mouse, the touch id for a finger. PointerUp
// works out the same value again, so the two must stay in step.
void SdlInput::PointerDown(std::int64_t pointer, glm::vec2 screen, int fingerId) {
  engine::Engine::OutsideCall call(engine_);
  // A pointer has at most one press; a leftover one would be found first by the searches in
  // PointerMove and PointerUp.
  std::erase_if(presses_, [&](const Press& p) { return p.pointer == pointer; });
  // Looked up before the down is sent, so nothing its handlers change in the scene can alter which
  // widget the press began on.
  engine::Handle<engine::SceneObject> widget(UiEvents::FindWidgetAtScreen(engine_, screen, screenSize_));
  engine::Handle<engine::SceneObject> took(UiEvents::PointerDownAtScreen(engine_, screen, screenSize_, fingerId));
  presses_.push_back({pointer, widget, took, fingerId, screen});
}

void SdlInput::PointerMove(std::int64_t pointer, glm::vec2 screen) {
  // A mouse moving with its left button up holds no touch id and has no press, so it passes
  // through here without effect.
  if (std::optional<int> id = touchIds_.Find(pointer)) input_.MoveTouch(*id, screen);
  auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
  if (press == presses_.end()) return;
  press->last = screen;
  if (engine::SceneObject* took = press->took.Get()) {
    engine::Engine::OutsideCall call(engine_);
    UiEvents::Drag(*took, {UiEvents::ScreenToObjectCanvas(*took, screen, screenSize_), press->pointerId, took});
  }
}

// Sends the up first, then perhaps a click. A press that starts on a button and ends beside it
// gives the up to the object that took the down, but no click.
void SdlInput::PointerUp(std::int64_t pointer, glm::vec2 screen) {
  // No id means the pointer was never pressed or ReleaseEverything has already ended its press, so
  // there is nothing left to release.
  std::optional<int> id = touchIds_.Release(pointer);
  if (!id) return;
  input_.EndTouch(*id, screen);
  int pointerId = pointer == kMousePointer ? -1 : *id;
  engine::Engine::OutsideCall call(engine_);
  auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
  // The release goes to the widget that took the press, wherever the finger lifts.
  engine::SceneObject* took = press != presses_.end() ? press->took.Get() : nullptr;
  if (took) UiEvents::PointerUp(*took, {UiEvents::ScreenToObjectCanvas(*took, screen, screenSize_), pointerId, took});
  else
    UiEvents::PointerUpAtScreen(engine_, screen, screenSize_, pointerId);
  if (press == presses_.end()) return;
  // Read before the erase, which invalidates `press`. A press that began on no widget leaves this
  // null and never clicks, even if it also ends on none.
  engine::SceneObject* began = press->widget.Get();
  presses_.erase(press);
  if (began && UiEvents::FindWidgetAtScreen(engine_, screen, screenSize_) == began)
    UiEvents::ClickAtScreen(engine_, screen, screenSize_, pointerId);
}

void SdlInput::Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // Refreshed on every event, before any branch uses it, so hit tests follow a resized window. At
  // least one pixel each way.
  screenSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
  input_.SetScreenSize(screenSize_);
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (engine_.inBackground() && event.window.event != SDL_WINDOWEVENT_RESTORED &&
          event.window.event != SDL_WINDOWEVENT_CLOSE)
        break;  // focus comes and goes with the background; the background decides
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        SetPaused(false);
      else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && phone_)
        SetBackground(true);
      else if (event.window.event == SDL_WINDOWEVENT_RESTORED && phone_)
        SetBackground(false);
      else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        quit_ = true;
      break;
    // Both events lead here; once the engine reports that it is in the background, SetBackground
    // returns early.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetBackground(true); break;
    case SDL_APP_WILLENTERFOREGROUND: break;  // not drawable yet: the game waits for DIDENTERFOREGROUND
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); break;
    case SDL_APP_LOWMEMORY: {
      engine::Engine::OutsideCall call(engine_);
      engine_.LowMemory();
      // Stays set until the front end collects it through TakeLowMemorySignal.
      lowMemory_ = true;
      break;
    }
    case SDL_APP_TERMINATING: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Input hears one press and one release per key, however long it is held.
      if (event.key.repeat) break;
      if (std::optional<engine::input::Key> key = KeyFromSdl(event.key.keysym.sym)) {
        if (event.type == SDL_KEYDOWN) input_.PressKey(*key);
        else
          input_.ReleaseKey(*key);
      }
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger itself arrives as a touch
      if (phone_) break;                                   // a phone has no mouse: SDL sends it as a finger as well
      glm::vec2 at = ToScreen({event.motion.x, event.motion.y}, windowSize, drawableSize);
      input_.SetMousePosition(at);
      PointerMove(kMousePointer, at);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || phone_) break;
      glm::vec2 at = ToScreen({event.button.x, event.button.y}, windowSize, drawableSize);
      input_.SetMousePosition(at);
      int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                              : -1;
      // Other buttons, such as the side ones, still update the mouse position but press nothing.
      if (button < 0) break;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down) input_.PressMouseButton(button);
      else
        input_.ReleaseMouseButton(button);
      // Only the left button acts as a touch and a UI pointer; right and middle end here as plain
      // mouse state.
      if (button != 0) break;
      if (down) {
        // The mouse takes a touch id for Input's list, yet its UI events carry -1. The touch
        // begins before PointerDown, so it is already in Input when the widget's handlers run.
        int id = touchIds_.Acquire(kMousePointer);
        input_.BeginTouch(id, at);
        PointerDown(kMousePointer, at, -1);
      } else {
        PointerUp(kMousePointer, at);
      }
      break;
    }
    // A finger at (0.25, 0.25) on a 1920x1080 drawable lands at (480, 810). The window's size in
    // points plays no part.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, origin top-left.
      glm::vec2 at(event.tfinger.x * static_cast<float>(drawableSize.x),
                   (1.0f - event.tfinger.y) * static_cast<float>(drawableSize.y));
      // Clearing the top bit keeps the value from being negative, so no finger can be mistaken for
      // `kMousePointer`, which is -1.
      std::int64_t pointer = static_cast<std::int64_t>(event.tfinger.fingerId) & 0x7FFFFFFFFFFFFFFF;
      if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger already held is dropped; it would otherwise begin the same
        // touch twice and replace its press.
        if (touchIds_.Find(pointer)) break;
        int id = touchIds_.Acquire(pointer);
        input_.BeginTouch(id, at);
        PointerDown(pointer, at, id);
      } else if (event.type == SDL_FINGERMOTION) {
        PointerMove(pointer, at);
      } else {
        PointerUp(pointer, at);
      }
      break;
    }
    default: break;
  }
}

}  // namespace backends
