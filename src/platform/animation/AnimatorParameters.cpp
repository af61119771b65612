/*
 * Keeps parameter values in slots that parallel the controller's parameter list and tests
 * transition conditions against them. Callers turn a name into an index with Find, then read and
 * write by that index, which is good only for the controller given to the last Reset. The setters
 * go through Write, which moves the version on when a value differs; AnimatorLayer compares
 * versions to skip testing its transitions again.
 */
#include "platform/animation/AnimatorParameters.h"

namespace engine {

void AnimatorParameters::Reset(const AnimatorController* controller) {
  controller_ = controller;
  ++version_;
  slots_.clear();
  if (!controller) return;
  slots_.resize(controller->parameters.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const auto& p = controller->parameters[i];
    slots_[i].number = p.defaultFloat;
    slots_[i].integer = p.defaultInt;
    slots_[i].flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
  }
}

int AnimatorParameters::Find(std::string_view name, AnimatorParameterType type, Access& access) const {
  int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    access = Access::Missing;
    return -1;
  }
  if (controller_->parameters[Slot(index)].type != type) {
    access = Access::WrongType;
    return -1;
  }
  access = Access::Ok;
  return index;
}

AnimatorParameterType AnimatorParameters::TypeOf(std::string_view name) const {
  int index = controller_ ? controller_->FindParameter(name) : -1;
  return index < 0 ? AnimatorParameterType::Float : controller_->parameters[Slot(index)].type;
}

void AnimatorParameters::SetFloat(int index, float value) {
  Write(slots_[Slot(index)].number, value);
  slots_[Slot(index)].velocity = 0;
}

// Damp updates the velocity in place, outside Write: no condition tests it, so only a changed
// number moves the version.
void AnimatorParameters::DampFloat(int index, float target, float dampTime, float deltaTime) {
  Value& v = slots_[Slot(index)];
  Write(v.number, Damp(v.number, target, v.velocity, dampTime, deltaTime));
}

float AnimatorParameters::Damp(float current, float target, float& velocity, float dampTime, float deltaTime) {
  if (dampTime <= 0) {
    velocity = 0;
    return target;
  }
  if (deltaTime <= 0) return current;
  // From rest at 0 towards 1 with dampTime 0.2 and deltaTime 0.1: omega is 10, x is 1, decay is 1
  // / 2.715 = 0.368, change and temp are both -1, so velocity becomes 3.68 and next is 1 - 2 *
  // 0.368 = 0.263.
  const float omega = 2.0f / dampTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // The comparisons agree when a rising value ended above the target or a falling one below it.
  if ((target > current) == (next > target) && next != target) {
    next = target;
    velocity = 0;
  }
  return next;
}

bool AnimatorParameters::Holds(const AnimatorController::Condition& c) const {
  const Value& v = slots_[Slot(c.parameter)];
  const bool isInt = controller_->parameters[Slot(c.parameter)].type == AnimatorParameterType::Int;
  switch (c.mode) {
    case ConditionMode::True: return v.flag;
    case ConditionMode::False: return !v.flag;
    case ConditionMode::Greater: return isInt ? v.integer > c.intThreshold : v.number > c.threshold;
    case ConditionMode::Less: return isInt ? v.integer < c.intThreshold : v.number < c.threshold;
    case ConditionMode::Equals: return isInt ? v.integer == c.intThreshold : v.number == c.threshold;
    case ConditionMode::NotEqual: return isInt ? v.integer != c.intThreshold : v.number != c.threshold;
  }
  return false;
}

// A transition without conditions holds.
bool AnimatorParameters::HoldsAll(const AnimatorController::Transition& transition) const {
  for (const auto& c : transition.conditions)
    if (!Holds(c)) return false;
  return true;
}

// Using up a set trigger moves the version, so layers that remembered a quiet result test their
// transitions again.
void AnimatorParameters::ConsumeTriggers(const AnimatorController::Transition& transition) {
  for (const auto& c : transition.conditions)
    if (controller_->parameters[Slot(c.parameter)].type == AnimatorParameterType::Trigger)
      Write(slots_[Slot(c.parameter)].flag, false);
}

}  // namespace engine
