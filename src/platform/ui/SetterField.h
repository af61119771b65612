#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"

namespace engine::ui {

// A registered field whose writes from content, the runner's `set` and code all go through the
// owning component's setter, so that clamping and change notification cannot be bypassed.
// Bound to its owner for life: copying a component's fields copies the value alone, without
// calling the setter (copies are asleep and tidy themselves up when they wake).
template <class T>
class SetterField {
 public:
  using Setter = void (*)(Component& owner, const T& value);

  SetterField(Component& owner, Setter setter, T initial) : owner_(owner), setter_(setter), value_(initial) {}
  SetterField(const SetterField&) = delete;
  SetterField& operator=(const SetterField& other) {
    value_ = other.value_;
    return *this;
  }

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  // Through the owner's setter.
  void Assign(const T& value) { setter_(owner_, value); }
  // Stores without the setter: for the setter itself.
  void Store(const T& value) { value_ = value; }

 private:
  Component& owner_;
  Setter setter_;
  T value_;
};

}  // namespace engine::ui

namespace engine {

template <class T>
struct FieldTraits<ui::SetterField<T>> {
  static const char* TypeName() { return FieldTraits<T>::TypeName(); }
  static bool Read(const nlohmann::json& j, ui::SetterField<T>& out, FieldContext& ctx) {
    T value{};
    if (!FieldTraits<T>::Read(j, value, ctx)) return false;
    out.Assign(value);
    return true;
  }
  static nlohmann::json Write(const ui::SetterField<T>& field) { return FieldTraits<T>::Write(field.get()); }
  static void Remap(ui::SetterField<T>&, const CloneMap&) {}
  static nlohmann::json Schema() { return FieldTraits<T>::Schema(); }
};

}  // namespace engine
