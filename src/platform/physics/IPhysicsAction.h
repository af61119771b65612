#pragma once

namespace engine {

class PhysicsWorld;

// Something that takes part in every fixed step of a physics world with Bullet objects of its own
// (a raycast vehicle). The world owns it: it is destroyed before any body, so whatever Bullet
// objects it made go while the bodies they refer to still exist.
class IPhysicsAction {
 public:
  virtual ~IPhysicsAction() = default;
  // Bodies are built and commands applied; Bullet steps next, by `seconds`. Bodies may have been rebuilt since
  // the last step: an action that keeps Bullet pointers checks PhysicsBody::serial here.
  virtual void BeforeStep(PhysicsWorld& world, float seconds) = 0;
  // Bullet has stepped and dynamic bodies have written their poses.
  virtual void AfterStep(PhysicsWorld& world) = 0;
};

}  // namespace engine
