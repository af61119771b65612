/*
 * Stores what a front end feeds in and finds the right Input for an engine. Feeding changes the
 * held state and raises per-frame flags beside it; EndFrame lowers the flags and leaves the held
 * state alone. Finished touches stay in the list until then, so code that changes a touch goes
 * through Active, which skips them. Attached inputs share one list, which the constructor and
 * destructor keep up to date.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine::input {

namespace {
// Attached inputs, newest last; a front end runs on one thread, like the engine.
std::vector<std::pair<const Engine*, Input*>>& Attached() {
  static std::vector<std::pair<const Engine*, Input*>> attached;
  return attached;
}

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

Input::Input() {
  axes_.DeclareAxis("Mouse X");
  axes_.DeclareAxis("Mouse Y");
}

Input::Input(const Engine& engine) : Input() {
  engine_ = &engine;
  Attached().emplace_back(engine_, this);
}

Input::~Input() {
  auto& attached = Attached();
  std::erase_if(attached, [this](const auto& entry) { return entry.second == this; });
}

const Input& Input::For(const Engine& engine) {
  const auto& attached = Attached();
  // Walked from the back so that the newest wins; once that one is destroyed, an older Input of
  // the same engine is found again.
  for (auto it = attached.rbegin(); it != attached.rend(); ++it)
    if (it->first == &engine) return *it->second;
  static const Input idle;
  return idle;
}

// Gives nullptr where For gives the idle input, because that one is shared by every engine without
// an Input and must not be written to.
Input* Input::Find(const Engine& engine) {
  const auto& attached = Attached();
  for (auto it = attached.rbegin(); it != attached.rend(); ++it)
    if (it->first == &engine) return it->second;
  return nullptr;
}

bool Input::anyKey() const { return std::find(held_.begin(), held_.end(), true) != held_.end(); }
bool Input::anyKeyDown() const { return std::find(down_.begin(), down_.end(), true) != down_.end(); }

const Touch& Input::GetTouch(int index) const {
  static const Touch none{-1, {0.0f, 0.0f}, {0.0f, 0.0f}, TouchPhase::Canceled};
  if (index < 0 || index >= touchCount()) return none;
  return touches_[static_cast<std::size_t>(index)];
}

void Input::PressKey(Key key) {
  std::size_t i = Index(key);
  // A repeated press of a held key stops here, so it does not raise the down flag again.
  if (held_[i]) return;
  held_[i] = true;
  down_[i] = true;
}

// The down flag is left as it is: a key pressed and released within one frame reads as both down
// and up, though no longer held.
void Input::ReleaseKey(Key key) {
  std::size_t i = Index(key);
  if (!held_[i]) return;
  held_[i] = false;
  up_[i] = true;
}

void Input::PressMouseButton(int button) {
  if (!InRange(button) || mouseHeld_[button]) return;
  mouseHeld_[button] = true;
  mouseDown_[button] = true;
}

void Input::ReleaseMouseButton(int button) {
  if (!InRange(button) || !mouseHeld_[button]) return;
  mouseHeld_[button] = false;
  mouseUp_[button] = true;
}

Touch* Input::Active(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && !Finished(t)) return &t;
  return nullptr;
}

bool Input::BeginTouch(int fingerId, glm::vec2 position) {
  if (Active(fingerId)) return false;
  // Removes this finger's finished touch, so that a finger id is in the list at most once.
  std::erase_if(touches_, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  touches_.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
  return true;
}

bool Input::MoveTouch(int fingerId, glm::vec2 position) {
  Touch* t = Active(fingerId);
  if (!t) return false;
  // Adds up over the frame: moves from 10 to 14 and on to 20 give 4 + 6 = 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A touch that began this frame stays Began even when it moves, so its start is not lost to
  // readers.
  if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
  return true;
}

bool Input::EndTouch(int fingerId, glm::vec2 position) {
  Touch* t = Active(fingerId);
  if (!t) return false;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
  return true;
}

bool Input::CancelTouch(int fingerId) {
  Touch* t = Active(fingerId);
  if (!t) return false;
  t->phase = TouchPhase::Canceled;
  return true;
}

void Input::EndFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  // Has to come before the loop, which would otherwise make finished touches Stationary and so
  // active again.
  std::erase_if(touches_, Finished);
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  axes_.EndFrame();
}

// The up flags are cleared too, so held keys vanish without a GetKeyUp. The mouse position and
// screen size are kept.
void Input::Clear() {
  held_.fill(false);
  down_.fill(false);
  up_.fill(false);
  mouseHeld_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  touches_.clear();
  axes_.Clear();
}

}  // namespace engine::input
