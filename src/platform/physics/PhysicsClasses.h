#pragma once

namespace engine {

class ComponentRegistry;

// Registers Collider, BoxCollider, SphereCollider, CapsuleCollider and Rigidbody.
void RegisterPhysicsClasses(ComponentRegistry& registry);

}  // namespace engine
