/*
 * Looks up a pointer in the state of Input and asks the UI what lies at that place. The two
 * lookups differ on purpose for a finger that has just ended: Find reports it as gone, while
 * IsOverUi still uses its last position.
 */
#include "platform/input/PointerPositions.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"

namespace engine::input {

std::optional<glm::vec2> PointerPositions::Find(const Input& input, int pointerId) {
  if (pointerId < 0) return input.mousePosition();
  for (const Touch& t : input.touches())
    if (t.fingerId == pointerId)
      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled ? std::nullopt
                                                                             : std::optional<glm::vec2>(t.position);
  return std::nullopt;
}

bool PointerPositions::IsOverUi(Engine& engine, int pointerId) {
  const Input& input = Input::For(engine);
  std::optional<glm::vec2> at;
  if (pointerId < 0) {
    at = input.mousePosition();
  } else {
    for (const Touch& t : input.touches())
      if (t.fingerId == pointerId) at = t.position;  // a finger lifted this frame still counts where it was
  }
  // An unknown finger leaves the position empty, and the widget search is then skipped.
  return at && ui::UiEvents::FindWidgetAtScreen(engine, *at, input.screenSize()) != nullptr;
}

}  // namespace engine::input
