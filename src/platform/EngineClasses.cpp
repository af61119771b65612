#include "platform/EngineClasses.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace engine {

void RegisterEngineClasses(ComponentRegistry& registry) { ui::Text::Register(registry); }

}  // namespace engine
