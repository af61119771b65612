#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "backends/sdl/TouchIds.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

union SDL_Event;

namespace engine {
class Engine;
}
namespace engine::input {
class Input;
}

namespace backends {

// Turns SDL's events into the engine's input between frames:
// - keys reach Input (Escape and the phone's Back button are Escape);
// - the mouse sets Input's mouse state, and its left button is also a touch (not as a phone,
//   SetPhone: SDL then sends the mouse as a finger, and the mouse's own events are left alone);
// - touches reach Input's touch list with small finger ids (TouchIds);
// - the left button and every finger send UI pointer events: the down where it happens; moves
//   while held and the release to the widget that took the down, wherever the pointer is by then
//   (a drag, a hold that ends off the button); and a click when the press ends on the widget it
//   began on;
// - losing the window's focus releases everything held (the held widgets hear their release) and
//   pauses the application (Engine::SetApplicationPaused); regaining it resumes;
// - the phone's app lifecycle: going to the background (SDL_APP_WILLENTERBACKGROUND, or with
//   `phone` set a minimised window) releases everything held and calls Engine::EnterBackground
//   (paused, sound paused, preferences saved); coming back (SDL_APP_DIDENTERFOREGROUND, a restored
//   window) calls EnterForeground; SDL_APP_LOWMEMORY calls Engine::LowMemory and sets
//   `lowMemorySignalled` for the front end's own caches;
// - closing the window asks to quit.
class SdlInput {
 public:
  // Both must outlive this.
  SdlInput(engine::Engine& engine, engine::input::Input& input);

  // `windowSize` in the points events use, `drawableSize` in the pixels the engine sees.
  void Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);

  bool quitRequested() const { return quit_; }
  bool paused() const { return paused_; }
  // True once after a low-memory signal: the front end drops its caches (the renderer's) and clears it.
  bool TakeLowMemorySignal() { return std::exchange(lowMemory_, false); }
  // As on a phone: a minimised window is an app in the background.
  void SetPhone(bool phone) { phone_ = phone; }

  // A window point (origin top-left) as a screen pixel of the engine (origin bottom-left).
  static glm::vec2 ToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

 private:
  void PointerDown(std::int64_t pointer, glm::vec2 screen, int fingerId);
  void PointerMove(std::int64_t pointer, glm::vec2 screen);
  void PointerUp(std::int64_t pointer, glm::vec2 screen);
  void SetPaused(bool paused);
  void ReleaseEverything();
  void SetBackground(bool background);

  static constexpr std::int64_t kMousePointer = -1;

  engine::Engine& engine_;
  engine::input::Input& input_;
  TouchIds touchIds_;
  struct Press {
    std::int64_t pointer;
    engine::Handle<engine::SceneObject> widget;  // the widget the press began on
    engine::Handle<engine::SceneObject> took;    // the object whose handlers took the down
    int pointerId = -1;                          // as the UI events carry it
    glm::vec2 last{0.0f};                        // the latest screen point
  };
  std::vector<Press> presses_;
  glm::vec2 screenSize_{1.0f};
  bool quit_ = false;
  bool paused_ = false;
  bool lowMemory_ = false;
  bool phone_ = false;
};

}  // namespace backends
