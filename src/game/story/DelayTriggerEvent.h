#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// Invokes Events when a delay started by TriggerEvent has run out. With TimerText set the label
// shows the seconds left as a whole number ("3", "2", "1", "0") and is hidden at the end. Every
// call runs a countdown of its own.
class DelayTriggerEvent : public engine::Component {
 public:
  engine::EventList Events;
  engine::Handle<engine::ui::Text> TimerText;  // may be empty: the delay then runs silently

  void TriggerEvent(float seconds);

  // `seconds` rounded to the nearest whole number, halves away from zero: "2.5" shows "3".
  static std::string Format(float seconds);

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine Countdown(float seconds);
};

}  // namespace game
