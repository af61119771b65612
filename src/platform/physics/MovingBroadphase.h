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
  // Inline: every moving body that keeps its box passes here each step.
  void Keep(btBroadphaseProxy* handle, btDispatcher* dispatcher, bool findPairs) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    if (proxy->stage == STAGECOUNT) {  // resting: Bullet's own way back
      Move(handle, handle->m_aabbMin, handle->m_aabbMax, dispatcher, findPairs);
      return;
    }
    // Bullet keeps one list of proxies per stage, doubly linked through links[0] (previous) and
    // links[1] (next); the proxies of the stage that collide() steps onto next go to the resting
    // tree. Out of its stage's list...
    btDbvtProxy*& from = m_stageRoots[proxy->stage];
    if (proxy->links[0]) {
      proxy->links[0]->links[1] = proxy->links[1];
    } else {
      from = proxy->links[1];
    }
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    // ...to the front of the current one, as setAabb does (even from the current one: the order of
    // the list is the order in which resting bodies go over, and so the resting tree's shape).
    btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
    proxy->stage = m_stageCurrent;
    ++m_updates_call;
  }
  // setAabb; without `findPairs`, the new box is not searched for the pairs it makes (Bullet's
  // deferred mode, for this one call: the whole-tree search it would ask of the next collide() is
  // not asked for, the mode being back by then). For a world in which the pair filter keeps no pair.
  void Move(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max, btDispatcher* dispatcher,
            bool findPairs);
};

}  // namespace engine
