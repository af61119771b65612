#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Sits inside a cutscene's content, which the cutscene activates while it runs: being enabled
// marks the cutscene's start (skip button, subtitles, controls locked, OnTimelineStart), being
// disabled its end (all of that undone, OnTimelineEnd).
class TimelineEvents : public engine::Component {
 public:
  bool SkipAble = false;
  engine::EventList OnTimelineStart;
  engine::EventList OnTimelineEnd;

  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
