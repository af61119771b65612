/*
 * Ties a component to its handle, its object and the engine. The id is acquired at construction
 * and released at destruction, while object_ starts out null. Until it is set, flag changes are
 * only stored and routine calls do nothing; afterwards they reach the engine through the object.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

Component::Component() { id_ = LiveObjects::Acquire(this); }

Component::~Component() { LiveObjects::Release(id_); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->engine().OnEnabledFlagChanged(*this);
}

void Component::ReceiveCallbacks(std::uint32_t callbacks) {
  callbacks_ |= callbacks;
  // The object keeps a union of its components' flags. A call from a constructor finds object_
  // null and records the flags in the component alone.
  if (object_) object_->componentCallbacks_ |= callbacks;
}

// These three dereference object_ unchecked, so a derived class's constructor must not call them.
Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
const std::string& Component::name() const { return object_->name(); }

std::string Component::className() const {
  if (class_) return class_->name;
  // typeid gives the dynamic type here because Component is polymorphic; the text's form depends
  // on the compiler.
  return typeid(*this).name();
}

std::uint64_t Component::StartRoutine(Routine routine) {
  if (!activeAndEnabled_ || !object_) return 0;  // an inactive component runs no routines
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(std::uint64_t id) {
  if (object_) engine().routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (object_) engine().routines().StopAll(this);
}

}  // namespace engine
