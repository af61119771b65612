#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

class ConditionalTriggerEvents;

// Trigger relay of the scanner: a passenger entering starts the light routine (red or green lamp
// for its Suspicious flag 1 s later, the panel 0.5 s after that) and invokes the enter lists; stay
// and exit invoke theirs. The player's own character (no WaypointsSystem) is ignored on enter.
// Every entry of TriggerTags that the contact's object carries runs the handler once.
class TriggerEvents : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> red;      // lamp for a suspicious passenger
  engine::Handle<engine::SceneObject> green;    // lamp for an unsuspicious passenger
  engine::Handle<engine::SceneObject> UIPanel;  // shown 0.5 s after the lamp
  std::vector<std::string> TriggerTags{"Player"};
  engine::EventList OnEnterEvent;
  engine::EventList OnStayEvent;
  engine::EventList OnExitEvent;
  engine::Handle<ConditionalTriggerEvents> OnEnterConditionalEvents;  // fired after OnEnterEvent
  engine::Handle<ConditionalTriggerEvents> OnExitConditionalEvents;   // fired after OnExitEvent

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void AddOnEnterConditionalEvent(ConditionalTriggerEvents* events);
  void AddOnExitConditionalEvent(ConditionalTriggerEvents* events);
  void RemoveOnEnterConditionalEvent() { OnEnterConditionalEvents.Reset(); }
  void RemoveOnExitConditionalEvent() { OnExitConditionalEvents.Reset(); }

  static void Register(engine::ComponentRegistry& registry);

 private:
  // Times are seconds of scaled game time.
  engine::Routine Light(bool suspicious);
  engine::Routine Panel();
  // How many entries of TriggerTags the object carries.
  int Matches(const engine::SceneObject& object) const;
};

}  // namespace game
