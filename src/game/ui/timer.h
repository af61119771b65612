#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A countdown label "MM:SS" with an end event, one second of game time per step.
class timer : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> timerText;
  float Time = 0;  // seconds the countdown starts from
  engine::EventList OnTimerEnd;

  // Starts a countdown from Time; a second call runs a second countdown on the same label.
  void StartTime();

  // "MM:SS" for t seconds: whole minutes, and the remaining seconds rounded half to even.
  static std::string Format(float t);

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine Countdown();
};

}  // namespace game
