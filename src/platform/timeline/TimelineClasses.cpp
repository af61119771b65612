/*
 * Adds the timeline player to the component registry, unless an earlier call has done so.
 */
#include "platform/timeline/TimelineClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/timeline/TimelinePlayer.h"

namespace engine::timeline {

void RegisterTimelineClasses(ComponentRegistry& registry) {
  if (!registry.Of<TimelinePlayer>()) TimelinePlayer::Register(registry);
}

}  // namespace engine::timeline
