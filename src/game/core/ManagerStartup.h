#pragma once

#include "game/core/GameManager.h"
#include "game/core/SingletonLookup.h"
#include "platform/core/Handle.h"

namespace game {

// The start-up every scene manager shares, run from its Awake: it claims its class's instance and,
// with InitFromGameManager set (the default), appends its Init to the central manager's
// initialisation list, which runs before the first frame in creation order. A manager without it
// runs Init itself, from its Start.
template <auto Init, class T>
void ClaimAndQueueInit(engine::Handle<T>& instance, T* self) {
  ClaimInstance(instance, self);
  if (!self->InitFromGameManager) return;
  if (GameManager* manager = GameManager::Instance()) manager->m_InitAllBehavior.template Append<Init>(self);
}

}  // namespace game
