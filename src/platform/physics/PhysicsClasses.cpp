#include "platform/physics/PhysicsClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {
template <class T>
void RegisterOnce(ComponentRegistry& registry) {
  if (!registry.Of<T>()) T::Register(registry);
}
}  // namespace

// Classes already registered are kept, so that calling this again is harmless.
void RegisterPhysicsClasses(ComponentRegistry& registry) {
  RegisterOnce<Collider>(registry);  // the base first: the shapes name it
  RegisterOnce<BoxCollider>(registry);
  RegisterOnce<SphereCollider>(registry);
  RegisterOnce<CapsuleCollider>(registry);
  RegisterOnce<Rigidbody>(registry);
}

}  // namespace engine
