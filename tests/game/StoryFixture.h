#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/screening/WaypointsSystem.h"
#include "game/story/ButtonEventsAssign.h"
#include "game/story/ButtonInvoker.h"
#include "game/story/ConditionalTriggerEvents.h"
#include "game/story/DelayTriggerEvent.h"
#include "game/story/EventTriggers.h"
#include "game/story/EventTriggersDelay.h"
#include "game/story/FillerButtonEvents.h"
#include "game/story/LookAtTrigger.h"
#include "game/story/MakeChildEvent.h"
#include "game/story/OffObj.h"
#include "game/story/OffPublicObj.h"
#include "game/story/OverrideButtonEvents.h"
#include "game/story/PublicEvents.h"
#include "game/story/TapButtonEvent.h"
#include "game/story/TriggerEvents.h"
#include "game/story/TriggerPlayerEvents.h"
#include "game/story/_UIPresser.h"
#include "platform/core/EventList.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace gametest {

// Relay scenes built in code, stepped in frames of 10 ms so that waits of 0.07 s, 0.5 s and 1 s
// end on exact frames. Contacts are delivered by calling the relay's trigger callbacks with the
// collider of the touching object.
class StoryTest : public GameTest {
 protected:
  static constexpr float kFrame = 0.01f;

  StoryTest() {
    // Before the classes whose operations take it as an argument.
    if (!registry.Find("ConditionalTriggerEvents")) game::ConditionalTriggerEvents::Register(registry);
    if (!registry.Find("TriggerEvents")) game::TriggerEvents::Register(registry);
    if (!registry.Find("EventTriggers")) game::EventTriggers::Register(registry);
    if (!registry.Find("EventTriggersDelay")) game::EventTriggersDelay::Register(registry);
    if (!registry.Find("DelayTriggerEvent")) game::DelayTriggerEvent::Register(registry);
    if (!registry.Find("TriggerPlayerEvents")) game::TriggerPlayerEvents::Register(registry);
    if (!registry.Find("PublicEvents")) game::PublicEvents::Register(registry);
    if (!registry.Find("OffObj")) game::OffObj::Register(registry);
    if (!registry.Find("OffPublicObj")) game::OffPublicObj::Register(registry);
    if (!registry.Find("MakeChildEvent")) game::MakeChildEvent::Register(registry);
    if (!registry.Find("LookAtTrigger")) game::LookAtTrigger::Register(registry);
    if (!registry.Find("OverrideButtonEvents")) game::OverrideButtonEvents::Register(registry);
    if (!registry.Find("_UIPresser")) game::_UIPresser::Register(registry);
    if (!registry.Find("ButtonEventsAssign")) game::ButtonEventsAssign::Register(registry);
    if (!registry.Find("FillerButtonEvents")) game::FillerButtonEvents::Register(registry);
    if (!registry.Find("TapButtonEvent")) game::TapButtonEvent::Register(registry);
    if (!registry.Find("ButtonInvoker")) game::ButtonInvoker::Register(registry);
  }

  // A child of a staged (or loaded) object.
  engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return *engine.Adopt(std::make_unique<engine::SceneObject>(engine, name), &parent);
  }
  // A staged object tagged `tag` with a trigger-sized collider.
  engine::Collider& Toucher(const std::string& name, const std::string& tag = "Player") {
    engine::SceneObject& object = Make(name);
    object.SetTag(tag);
    return *object.AddComponent<engine::BoxCollider>();
  }
  // A passenger: tagged "Player", with a WaypointsSystem that does not walk.
  engine::Collider& Passenger(const std::string& name, bool suspicious) {
    engine::Collider& collider = Toucher(name);
    collider.sceneObject().AddComponent<game::WaypointsSystem>()->Suspicious = suspicious;
    return collider;
  }

  // Every invocation of `list` appends `label` to the journal.
  void Note(engine::EventList& list, const std::string& label) {
    list.AddListener([this, label] { journal.push_back(label); });
  }
  int Noted(const std::string& label) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), label));
  }
  // A designer-wired entry: `op` of `target`, as content would wire it.
  engine::WiredCall Wired(engine::Component& target, const char* op) {
    engine::WiredCall call;
    call.component = &target;
    call.object = &target.sceneObject();
    call.operation = target.classInfo()->FindOperation(op);
    return call;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
};

}  // namespace gametest
