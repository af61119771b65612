/*
 * Finds the widget under a point and hands pointer events to the components that handle them. The
 * calls given a point run HitTest over a freshly built draw list, then DeliverAt climbs from the
 * widget hit to an object with a suitable handler. Calls given an object skip that search. Both
 * routes end in Deliver, which collects receivers first and checks them again as it goes, since a
 * handler may change the scene.
 */
#include "platform/ui/UiEvents.h"

#include <exception>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace engine::ui {

namespace {

template <class Handler>
bool Accepts(const Component& component) {
  if (component.destroyPending() || !component.isActiveAndEnabled()) return false;
  if (!dynamic_cast<const Handler*>(&component)) return false;
  // Interactability is tested here for clicks alone. Down, up and drag events still reach an
  // uninteractable Selectable, so such handlers check for themselves, as Slider does.
  if constexpr (std::is_same_v<Handler, IPointerClickHandler>) {
    if (auto* selectable = dynamic_cast<const Selectable*>(&component)) return selectable->IsInteractable();
  }
  return true;
}

template <class Handler, void (Handler::*Callback)(const PointerEventData&)>
int Deliver(SceneObject& object, PointerEventData event, const char* what) {
  if (!object.activeInHierarchy() || object.destroyPending()) return 0;
  // The event is this function's own copy, so filling in the target does not alter the caller's.
  if (!event.target) event.target = &object;
  // Handles are gathered before any callback runs: a handler may add or remove components, which
  // would upset a loop over object.components(), and a destroyed receiver can be noticed through
  // its handle.
  std::vector<Handle<Component>> receivers;
  for (const auto& c : object.components())
    if (Accepts<Handler>(*c)) receivers.emplace_back(c.get());
  int delivered = 0;
  for (const Handle<Component>& handle : receivers) {
    Component* c = handle.Get();
    // Conditions may have changed since collection. If the first receiver deactivates the object,
    // the remaining ones are skipped and not counted.
    if (!c || !object.activeInHierarchy() || !Accepts<Handler>(*c)) continue;
    // Counted before the call, so a handler that throws still counts as having received the event.
    ++delivered;
    try {
      (dynamic_cast<Handler*>(c)->*Callback)(event);
    } catch (const std::exception& ex) {
      Log::Error(c->className() + "." + what + " on '" + object.Path() + "' failed: " + ex.what());
    } catch (...) {
      Log::Error(c->className() + "." + what + " on '" + object.Path() + "' failed");
    }
  }
  return delivered;
}

// The top-most widget hit and the point in reference pixels of its canvas. Without a screen size
// `point` is in reference pixels already; with one it is a screen point, mapped per canvas.
struct Hit {
  SceneObject* object = nullptr;
  glm::vec2 point{0.0f};
};

Hit HitTest(Engine& engine, glm::vec2 point, const glm::vec2* screenSize) {
  // Kept between calls so that its lists keep their room: the game asks every frame whether the
  // fingers are over the HUD. Main thread only, like the engine; nothing of it outlives a call.
  static UiDrawList list;
  list.Build(engine);
  const auto& items = list.items();
  // Items are stored bottom first, so walking backwards meets the top-most widget first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // Converted per item because canvases may scale differently; one screen point can have
    // different coordinates in each.
    glm::vec2 local = screenSize ? UiLayout::ScreenToCanvas(point, *screenSize, *it->canvas) : point;
    // A graphic failing one of these tests does not stop the search, so a decorative image that is
    // no raycast target lets the point through to what lies beneath.
    if (it->graphic->raycastTarget && it->blocksRaycasts && it->rect.Contains(local))
      return Hit{&it->graphic->sceneObject(), local};
  }
  return Hit{nullptr, point};
}

template <class Handler, void (Handler::*Callback)(const PointerEventData&)>
SceneObject* DeliverAt(const Hit& hit, int pointerId, const char* what) {
  for (SceneObject* o = hit.object; o; o = o->parent()) {
    bool handles = false;
    // Asks only whether an enabled handler exists, leaving out IsInteractable(). An uninteractable
    // button therefore still ends the climb.
    for (const auto& c : o->components())
      handles = handles || (!c->destroyPending() && c->isActiveAndEnabled() && dynamic_cast<const Handler*>(c.get()));
    if (!handles) continue;
    // The target is the object that handles the event, not the widget hit: a press on a label
    // inside a button carries the button.
    PointerEventData event{hit.point, pointerId, o};
    // The climb ends here even when nothing was delivered, so a click on an uninteractable button
    // returns nullptr instead of reaching a clickable ancestor.
    return Deliver<Handler, Callback>(*o, event, what) > 0 ? o : nullptr;
  }
  return nullptr;
}

}  // namespace

int UiEvents::Click(SceneObject& object, PointerEventData event) {
  return Deliver<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(object, event, "OnPointerClick");
}

int UiEvents::PointerDown(SceneObject& object, PointerEventData event) {
  return Deliver<IPointerDownHandler, &IPointerDownHandler::OnPointerDown>(object, event, "OnPointerDown");
}

int UiEvents::PointerUp(SceneObject& object, PointerEventData event) {
  return Deliver<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(object, event, "OnPointerUp");
}

// No hit test takes place, which lets a drag continue after the pointer has left the object, as
// Slider relies on to follow it past the ends of its track.
int UiEvents::Drag(SceneObject& object, PointerEventData event) {
  return Deliver<IDragHandler, &IDragHandler::OnDrag>(object, event, "OnDrag");
}

glm::vec2 UiEvents::ScreenToObjectCanvas(const SceneObject& object, glm::vec2 screenPoint, glm::vec2 screenSize) {
  // Uses the object's own root canvas rather than the one under the pointer, so positions stay in
  // the same units throughout a drag.
  const Canvas* canvas = UiLayout::RootCanvas(object);
  return canvas ? UiLayout::ScreenToCanvas(screenPoint, screenSize, *canvas) : screenPoint;
}

SceneObject* UiEvents::FindWidgetAt(Engine& engine, glm::vec2 point) { return HitTest(engine, point, nullptr).object; }

SceneObject* UiEvents::ClickAt(Engine& engine, glm::vec2 point, int pointerId) {
  return DeliverAt<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(HitTest(engine, point, nullptr),
                                                                                pointerId, "OnPointerClick");
}

SceneObject* UiEvents::PointerDownAt(Engine& engine, glm::vec2 point, int pointerId) {
  return DeliverAt<IPointerDownHandler, &IPointerDownHandler::OnPointerDown>(HitTest(engine, point, nullptr), pointerId,
                                                                             "OnPointerDown");
}

SceneObject* UiEvents::PointerUpAt(Engine& engine, glm::vec2 point, int pointerId) {
  return DeliverAt<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(HitTest(engine, point, nullptr), pointerId,
                                                                       "OnPointerUp");
}

SceneObject* UiEvents::FindWidgetAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize) {
  // Passing the screen size makes HitTest convert the point for each canvas; the variants without
  // it pass nullptr and use the point as given.
  return HitTest(engine, screenPoint, &screenSize).object;
}

SceneObject* UiEvents::ClickAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize, int pointerId) {
  return DeliverAt<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(
      HitTest(engine, screenPoint, &screenSize), pointerId, "OnPointerClick");
}

SceneObject* UiEvents::PointerDownAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize, int pointerId) {
  return DeliverAt<IPointerDownHandler, &IPointerDownHandler::OnPointerDown>(HitTest(engine, screenPoint, &screenSize),
                                                                             pointerId, "OnPointerDown");
}

SceneObject* UiEvents::PointerUpAtScreen(Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize, int pointerId) {
  return DeliverAt<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(HitTest(engine, screenPoint, &screenSize),
                                                                       pointerId, "OnPointerUp");
}

}  // namespace engine::ui
