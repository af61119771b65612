/*
 * Reacts to tagged objects that enter, stay in or leave a trigger volume. Matches decides how many
 * times a contact counts, and the handlers repeat their event lists that often. An entering
 * passenger also starts a timed chain: Light shows the red or green lamp after a second, then
 * starts Panel, which shows the UI panel half a second later.
 */
#include "game/story/TriggerEvents.h"

#include "game/screening/WaypointsSystem.h"
#include "game/story/ConditionalTriggerEvents.h"
#include "game/story/MissingReference.h"
#include "game/story/OverrideButtonEvents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace game {

// Counts list entries, not distinct tags: if a tag stands twice in TriggerTags, an object with it
// gives 2 and its events fire twice. An empty list gives 0, so nothing fires.
int TriggerEvents::Matches(const engine::SceneObject& object) const {
  int n = 0;
  for (const std::string& tag : TriggerTags)
    if (object.CompareTag(tag)) ++n;
  return n;
}

void TriggerEvents::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entering = other.sceneObject();
  for (int i = Matches(entering); i > 0; --i) {
    auto* passenger = entering.GetComponent<WaypointsSystem>();
    if (!passenger) return;  // the player's own character: the whole contact is ignored
    // Suspicious is passed by value, so the lamp shows the state at entry even if it changes
    // during the wait. That wait also means OnEnterEvent runs before the lamp lights.
    StartRoutine(Light(passenger->Suspicious));
    OnEnterEvent.Invoke();
    // Read on each pass after the list has run, so a handler that replaces or resets it takes
    // effect at once.
    if (ConditionalTriggerEvents* conditional = OnEnterConditionalEvents.Get()) conditional->OnEvent();
  }
}

void TriggerEvents::OnTriggerStay(engine::Collider& other) {
  // Unlike entry, staying and leaving do not ask for a WaypointsSystem, so a tagged object without
  // one still fires these lists.
  for (int i = Matches(other.sceneObject()); i > 0; --i) OnStayEvent.Invoke();
}

void TriggerEvents::OnTriggerExit(engine::Collider& other) {
  for (int i = Matches(other.sceneObject()); i > 0; --i) {
    OnExitEvent.Invoke();
    if (ConditionalTriggerEvents* conditional = OnExitConditionalEvents.Get()) conditional->OnEvent();
    // Optional: the button is hidden only if this object also carries an OverrideButtonEvents.
    if (auto* override = sceneObject().GetComponent<OverrideButtonEvents>()) override->HideButton();
  }
}

// There is a single slot, so adding replaces the earlier entry.
void TriggerEvents::AddOnEnterConditionalEvent(ConditionalTriggerEvents* events) { OnEnterConditionalEvents = events; }

void TriggerEvents::AddOnExitConditionalEvent(ConditionalTriggerEvents* events) { OnExitConditionalEvents = events; }

engine::Routine TriggerEvents::Light(bool suspicious) {
  co_await engine::WaitForSeconds(1);
  // A reference to the member handle, resolved only after the wait, so a lamp destroyed meanwhile
  // is reported instead of used.
  const engine::Handle<engine::SceneObject>& lamp = suspicious ? red : green;
  if (engine::SceneObject* shown = lamp.Get()) shown->SetActive(true);
  else
    MissingReference::Report(*this, suspicious ? "red" : "green", "no light shown");
  // Started even when the lamp is missing, so the panel still appears, about 1.5 s after entry.
  StartRoutine(Panel());
}

engine::Routine TriggerEvents::Panel() {
  co_await engine::WaitForSeconds(0.5);
  if (engine::SceneObject* panel = UIPanel.Get()) panel->SetActive(true);
  else
    MissingReference::Report(*this, "UIPanel", "no panel shown");
}

void TriggerEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<TriggerEvents>("TriggerEvents")
      .Field("red", &TriggerEvents::red)
      .Field("green", &TriggerEvents::green)
      .Field("UIPanel", &TriggerEvents::UIPanel)
      .Field("TriggerTags", &TriggerEvents::TriggerTags)
      .Field("OnEnterEvent", &TriggerEvents::OnEnterEvent)
      .Field("OnStayEvent", &TriggerEvents::OnStayEvent)
      .Field("OnExitEvent", &TriggerEvents::OnExitEvent)
      .Field("OnEnterConditionalEvents", &TriggerEvents::OnEnterConditionalEvents)
      .Field("OnExitConditionalEvents", &TriggerEvents::OnExitConditionalEvents)
      .Operation("AddOnEnterConditionalEvent", &TriggerEvents::AddOnEnterConditionalEvent)
      .Operation("AddOnExitConditionalEvent", &TriggerEvents::AddOnExitConditionalEvent)
      .Operation("RemoveOnEnterConditionalEvent", &TriggerEvents::RemoveOnEnterConditionalEvent)
      .Operation("RemoveOnExitConditionalEvent", &TriggerEvents::RemoveOnExitConditionalEvent);
}

}  // namespace game
