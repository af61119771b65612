/*
 * Looks up names in a controller's parameter, layer and state lists and works out blend tree
 * weights. Lookups scan in list order and give -1 when nothing matches, so the first of two equal
 * names wins. The weights are shares of 1 spread over the motions around a point, or all zero when
 * there are no motions.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::BlendTree::Weights(glm::vec2 point, std::array<float, kMaxMotions>& out) const {
  out.fill(0.0f);
  const std::size_t n = std::min(motions.size(), kMaxMotions);
  if (n == 0) return;
  if (n == 1) {
    out[0] = 1;
    return;
  }
  if (parameters.size() < 2) {
    // Thresholds increase along the list: blend the two around the point, hold the ends beyond.
    float x = point.x;
    if (x <= motions[0].position.x) {
      out[0] = 1;
      return;
    }
    for (std::size_t i = 1; i < n; ++i) {
      float lo = motions[i - 1].position.x, hi = motions[i].position.x;
      // Here x is above lo, or an earlier check would have returned, so hi - lo is never zero.
      // With thresholds 0, 2 and 6 and x = 3, t is 0.25: the motion at 2 gets 0.75 and the one at
      // 6 gets 0.25.
      if (x <= hi) {
        float t = (x - lo) / (hi - lo);
        out[i - 1] = 1 - t;
        out[i] = t;
        return;
      }
    }
    out[n - 1] = 1;
    return;
  }
  // Gradient band interpolation: each motion's weight falls off linearly towards every other motion.
  float sum = 0;
  // For motions at (0, 0), (1, 0) and (0, 1) and the point (0.25, 0.5), the raw weights are 0.5,
  // 0.25 and 0.5; dividing by their sum of 1.25 gives 0.4, 0.2 and 0.4.
  for (std::size_t i = 0; i < n; ++i) {
    float w = 1;
    glm::vec2 pi = motions[i].position;
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      glm::vec2 pij = motions[j].position - pi;
      w = std::min(w, 1 - glm::dot(point - pi, pij) / glm::dot(pij, pij));
    }
    out[i] = std::max(w, 0.0f);
    sum += out[i];
  }
  if (sum > 0) {
    for (std::size_t i = 0; i < n; ++i) out[i] /= sum;
    return;
  }
  // With every weight clamped to zero there is nothing to scale, so the nearest motion plays
  // alone; on a tie the first in the list wins.
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (glm::distance(point, motions[i].position) < glm::distance(point, motions[nearest].position)) nearest = i;
  out[nearest] = 1;
}

}  // namespace engine
