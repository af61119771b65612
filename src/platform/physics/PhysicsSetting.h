#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"

namespace engine {

// Moves on whenever a setting that shapes a physics body changes anywhere: a collider's shape,
// centre or trigger flag, a Rigidbody's mass, drags or kind, a Rigidbody coming or going. Physics
// compares its bodies with their components only after it moved on (or the object's structure,
// layer or scale changed), instead of every fixed step.
class PhysicsSettings {
 public:
  static std::uint64_t version() { return version_; }
  static void Changed() { ++version_; }

 private:
  static inline std::uint64_t version_ = 0;
};

// A field of a collider or Rigidbody that reads and writes as a plain value and counts its
// changes in PhysicsSettings. Whole values only, as for a property: `collider.center = v`, not
// `collider.center.x = 1` (read with get() where a template wants the value's own type).
template <class T>
class PhysicsSetting {
 public:
  PhysicsSetting(const T& value = T()) : value_(value) {}  // NOLINT: reads as the plain value
  PhysicsSetting(const PhysicsSetting&) = default;
  PhysicsSetting& operator=(const PhysicsSetting& other) { return *this = other.value_; }
  PhysicsSetting& operator=(const T& value) {
    // A NaN never equals itself: writing one again still counts, which only costs a check.
    if (!(value_ == value)) {
      value_ = value;
      PhysicsSettings::Changed();
    }
    return *this;
  }

  operator const T&() const { return value_; }  // NOLINT: reads as the plain value
  const T& get() const { return value_; }
  // For value types whose == is a template (glm's vectors), which sees no conversion.
  friend bool operator==(const PhysicsSetting& a, const T& b) { return a.value_ == b; }

 private:
  T value_;
};

// Content reads and writes such a field as its value; a value that fails to read leaves it as it was.
template <class T>
struct FieldTraits<PhysicsSetting<T>> {
  static const char* TypeName() { return FieldTraits<T>::TypeName(); }
  static bool Read(const nlohmann::json& j, PhysicsSetting<T>& out, FieldContext& ctx) {
    T value = out.get();
    if (!FieldTraits<T>::Read(j, value, ctx)) return false;
    out = value;
    return true;
  }
  static nlohmann::json Write(const PhysicsSetting<T>& v) { return FieldTraits<T>::Write(v.get()); }
  static void Remap(PhysicsSetting<T>&, const CloneMap&) {}
  static nlohmann::json Schema() { return FieldTraits<T>::Schema(); }
};

}  // namespace engine
