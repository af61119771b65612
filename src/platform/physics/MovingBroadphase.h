#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's tree broad phase, with a cheap way for a body whose box did not change to stay among
// the moving ones. Bullet moves a box it was not handed in the last step over to its tree of
// resting boxes (and back, at some cost, when it moves again); a body that moves every step but
// keeps its box for a while (see PhysicsBody's room) only needs to be marked as handed over.
class MovingBroadphase : public btDbvtBroadphase {
 public:
  // What setAabb with the proxy's own box does: a box in the moving tree is marked as handed over
  // in this step (its leaf already holds it), one in the resting tree goes back to the moving one.
  void Keep(btBroadphaseProxy* proxy, btDispatcher* dispatcher);
};

}  // namespace engine
