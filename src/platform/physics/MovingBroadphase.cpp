/*
 * Moves a proxy's box, with or without the search for new pairs.
 */
#include "platform/physics/MovingBroadphase.h"

namespace engine {

void MovingBroadphase::Move(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                            btDispatcher* dispatcher, bool findPairs) {
  const bool deferred = m_deferedcollide;
  // A mode that was already deferred stays deferred.
  m_deferedcollide = deferred || !findPairs;
  setAabb(proxy, min, max, dispatcher);
  m_deferedcollide = deferred;
}

}  // namespace engine
