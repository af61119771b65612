#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace game {

// The lookup every manager class uses for its `Instance` accessor: the stored instance while it
// lives; otherwise the first component of the class on an active object of the loaded scenes,
// which is then stored (or nothing, also stored).
template <class T>
T* LookUpInstance(engine::Handle<T>& instance) {
  if (T* live = instance.Get()) return live;
  engine::Engine* engine = engine::Engine::Current();
  T* found = engine ? engine->FindObjectOfType<T>() : nullptr;
  instance = engine::Handle<T>(found);
  return found;
}

// A manager claims the instance when it is created, unless a live one holds it already.
template <class T>
void ClaimInstance(engine::Handle<T>& instance, T* self) {
  if (!instance.Get()) instance = engine::Handle<T>(self);
}

}  // namespace game
