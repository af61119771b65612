#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::timeline {

// Registers TimelinePlayer; called from RegisterEngineClasses.
void RegisterTimelineClasses(ComponentRegistry& registry);

}  // namespace engine::timeline
