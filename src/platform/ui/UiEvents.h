#pragma once

#include <glm/glm.hpp>

#include "platform/ui/PointerEventData.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Delivers user pointer events to widgets, honouring their flags. Front ends (the runner's
// `click`, the desktop player's mouse and touch) call these between frames.
//
// Click(object) reaches each enabled component of `object` that implements IPointerClickHandler,
// only while the object is active in the hierarchy; a Selectable among them (Button, Toggle)
// further needs IsInteractable(): enabled, interactable, and every enabled CanvasGroup on the
// object and its ancestors interactable. A Button then runs onClick, a Toggle flips; a Slider is
// no click handler. PointerDown / PointerUp reach each enabled component of an active object that
// implements IPointerDownHandler / IPointerUpHandler. Each returns how many components received
// the event. A handler may deactivate or destroy things: the others are checked again right before
// their own call, and an exception from one is logged and does not stop the rest.
class UiEvents {
 public:
  static int Click(SceneObject& object, PointerEventData event = {});
  static int PointerDown(SceneObject& object, PointerEventData event = {});
  static int PointerUp(SceneObject& object, PointerEventData event = {});
  // A pointer held down after a press on `object` has moved (IDragHandler), wherever it is now.
  static int Drag(SceneObject& object, PointerEventData event = {});
  // `screenPoint` in reference pixels of the root canvas `object` lies under (unchanged outside
  // every canvas), for events sent to a known object.
  static glm::vec2 ScreenToObjectCanvas(const SceneObject& object, glm::vec2 screenPoint, glm::vec2 screenSize);

  // The top-most widget under `point` (reference pixels of its root canvas) whose Graphic is a
  // raycast target and whose CanvasGroups all block raycasts; nullptr when there is none. Draw
  // order decides which is on top (see UiDrawList).
  static SceneObject* FindWidgetAt(Engine& engine, glm::vec2 point);

  // A hit test at `point`, then the event goes to the nearest object, from the widget hit up its
  // ancestors, that has an enabled handler of that kind (a label on a button clicks the button).
  // Returns that object, or nullptr when nothing took the event.
  static SceneObject* ClickAt(Engine& engine, glm::vec2 point, int pointerId = -1);
  static SceneObject* PointerDownAt(Engine& engine, glm::vec2 point, int pointerId = -1);
  static SceneObject* PointerUpAt(Engine& engine, glm::vec2 point, int pointerId = -1);

  // The same from a point of the screen (pixels, origin bottom-left) of `screenSize` pixels, which
  // every canvas covers whole: each canvas tests the point in its own reference pixels
  // (UiLayout::ScreenToCanvas), and the event's position is in those of the canvas hit.
  static SceneObject* FindWidgetAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize);
  static SceneObject* ClickAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize, int pointerId = -1);
  static SceneObject* PointerDownAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize,
                                          int pointerId = -1);
  static SceneObject* PointerUpAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize,
                                        int pointerId = -1);
};

}  // namespace engine::ui
