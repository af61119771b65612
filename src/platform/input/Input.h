#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualAxes.h"

namespace engine {
class Engine;
}

namespace engine::input {

// Keyboard, mouse and touch state of one engine, as game code reads it during a frame.
//
// A front end (the runner script, the desktop player) owns it and, between frames, feeds what
// happened since the last frame (PressKey, MoveTouch, ...); the state changes at once. After each
// Engine::Step it calls EndFrame, which ends the "this frame" flags (GetKeyDown, GetKeyUp, the
// mouse button downs and ups), drops touches that ended, and makes the others Stationary. So a
// press fed before a frame reads as GetKeyDown during exactly that frame, and the key stays
// GetKey until released. Game code finds it with Input::For(engine()).
class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  // Attaches to `engine` until destroyed; the newest Input of an engine is the one For returns.
  // Must not outlive the engine.
  explicit Input(const Engine& engine);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The Input attached to `engine`, or an idle one (no key held, no touch) when none is.
  static const Input& For(const Engine& engine);
  // The Input attached to `engine` for writing (on-screen controls feed its named axes), or nullptr.
  static Input* Find(const Engine& engine);

  // Named axes and buttons of on-screen controls and key mappings ("Horizontal", "Jump"). The
  // mouse axes "Mouse X" and "Mouse Y" are always known.
  const VirtualAxes& axes() const { return axes_; }
  VirtualAxes& axes() { return axes_; }

  // The screen in pixels, as the front end last reported it (1920 x 1080 until it does).
  glm::vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::vec2 pixels) { screenSize_ = glm::max(pixels, glm::vec2(1.0f)); }

  // Held now.
  bool GetKey(Key key) const { return held_[Index(key)]; }
  // Pressed / released since the last EndFrame.
  bool GetKeyDown(Key key) const { return down_[Index(key)]; }
  bool GetKeyUp(Key key) const { return up_[Index(key)]; }
  bool anyKey() const;
  bool anyKeyDown() const;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began; an index out of range reads as an idle Canceled touch.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  glm::vec2 mousePosition() const { return mousePosition_; }  // screen pixels, origin bottom-left
  bool GetMouseButton(int button) const { return InRange(button) && mouseHeld_[button]; }
  bool GetMouseButtonDown(int button) const { return InRange(button) && mouseDown_[button]; }
  bool GetMouseButtonUp(int button) const { return InRange(button) && mouseUp_[button]; }

  // Feeding, for front ends. Pressing a held key or releasing a key that is up changes nothing.
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void SetMousePosition(glm::vec2 position) { mousePosition_ = position; }
  void PressMouseButton(int button);
  void ReleaseMouseButton(int button);
  // False (and nothing changes) for a finger already down in BeginTouch, or a finger not down in
  // the others. A finger that ended this frame may begin again; the end is then not reported.
  bool BeginTouch(int fingerId, glm::vec2 position);
  bool MoveTouch(int fingerId, glm::vec2 position);
  bool EndTouch(int fingerId, glm::vec2 position);
  bool CancelTouch(int fingerId);

  // Ends the frame's flags; call after each Engine::Step.
  void EndFrame();
  // Releases everything without reporting it (focus lost): no key held, no touch, no button.
  void Clear();

 private:
  Input();  // the idle input, attached to no engine
  static std::size_t Index(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(kKeyCount) ? i : 0;
  }
  static bool InRange(int button) { return button >= 0 && button < kMouseButtons; }
  Touch* Active(int fingerId);

  const Engine* engine_ = nullptr;
  std::array<bool, kKeyCount> held_{}, down_{}, up_{};
  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  glm::vec2 mousePosition_{0.0f};
  std::vector<Touch> touches_;
  VirtualAxes axes_;
  glm::vec2 screenSize_{1920.0f, 1080.0f};
};

}  // namespace engine::input
