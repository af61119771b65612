#include "platform/ik/IkClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/FootGrounder.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/LookAtIK.h"

namespace engine {

// Classes already registered are kept, so that calling this again is harmless.
void RegisterIkClasses(ComponentRegistry& registry) {
  if (registry.Of<BipedIK>()) return;
  BipedIK::Register(registry);
  LookAtIK::Register(registry);
  HandPoser::Register(registry);
  FootGrounder::Register(registry);
}

}  // namespace engine
