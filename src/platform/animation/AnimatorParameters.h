#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace engine {

// The parameter values of one Animator, by index into its controller's parameters.
class AnimatorParameters {
 public:
  enum class Access { Ok, Missing, WrongType };

  // Every parameter back at its default (triggers unset, damping at rest). nullptr: no parameters.
  void Reset(const AnimatorController* controller);

  // Index of `name` when it is a parameter of `type`; -1 otherwise, with the reason in `access`.
  int Find(std::string_view name, AnimatorParameterType type, Access& access) const;
  // The declared type of `name`, for messages; valid only when Find said WrongType.
  AnimatorParameterType TypeOf(std::string_view name) const;

  float GetFloat(int index) const { return slots_[Slot(index)].number; }
  int GetInt(int index) const { return slots_[Slot(index)].integer; }
  bool GetBool(int index) const { return slots_[Slot(index)].flag; }  // bools and triggers
  // A direct write also stops any damping in progress on that parameter.
  void SetFloat(int index, float value);
  void SetInt(int index, int value) { Write(slots_[Slot(index)].integer, value); }
  void SetBool(int index, bool value) { Write(slots_[Slot(index)].flag, value); }
  // One damped step of `deltaTime` seconds towards `target`; see Damp.
  void DampFloat(int index, float target, float dampTime, float deltaTime);

  bool Holds(const AnimatorController::Condition& condition) const;
  bool HoldsAll(const AnimatorController::Transition& transition) const;
  // Unsets the triggers that `transition` tests: a trigger is used up by the transition it fires.
  void ConsumeTriggers(const AnimatorController::Transition& transition);

  // Critically damped smoothing (the closed form of a spring with damping ratio 1, with e^-x
  // approximated by 1 / (1 + x + 0.48 x^2 + 0.235 x^3)):
  //   w = 2 / dampTime, x = w dt, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3)
  //   c = current - target, t = (velocity + w c) dt
  //   velocity' = (velocity - w t) k, current' = target + (c + t) k
  // never passing the target. `velocity` is in units per second and carries over between calls.
  // dampTime <= 0 lands on the target at once; deltaTime <= 0 changes nothing.
  static float Damp(float current, float target, float& velocity, float dampTime, float deltaTime);

  // Moves on whenever a value that a condition can test changes (and at every Reset): while it
  // stays the same, every condition holds as it held when it was last tested.
  std::uint64_t version() const { return version_; }

 private:
  struct Value {
    float number = 0;
    int integer = 0;
    bool flag = false;
    float velocity = 0;  // of a damped float, units per second
  };
  static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }
  // Stores `value` (a -0 over a 0 too, though no condition tells them apart).
  template <class T>
  void Write(T& slot, T value) {
    if (!(slot == value)) ++version_;
    slot = value;
  }

  const AnimatorController* controller_ = nullptr;
  std::vector<Value> slots_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
