#include "platform/physics/MovingBroadphase.h"

namespace engine {

void MovingBroadphase::Keep(btBroadphaseProxy* handle, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(handle);
  if (proxy->stage == STAGECOUNT) {  // resting: Bullet's own way back
    setAabb(handle, handle->m_aabbMin, handle->m_aabbMax, dispatcher);
    return;
  }
  // Bullet keeps one list of proxies per stage, doubly linked through links[0] (previous) and
  // links[1] (next); the proxies of the stage that collide() steps onto next go to the resting tree.
  // Out of its stage's list...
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

}  // namespace engine
