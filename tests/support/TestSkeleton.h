#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace testsupport {

// A humanoid skeleton of child objects below `root`, with the bone names the game's characters use:
// 1.75 m tall, facing +z, arms hanging straight down, each bone's local +y along it towards its
// child. Fingers have two joints each.
class TestSkeleton {
 public:
  static void Build(engine::Engine& engine, engine::SceneObject& root) {
    auto bone = [&](engine::SceneObject& parent, const std::string& name, glm::vec3 at, float zDegrees = 0) {
      engine::SceneObject* b = engine.Adopt(std::make_unique<engine::SceneObject>(engine, name), &parent);
      b->transform().localPosition = at;
      b->transform().localRotation = glm::angleAxis(glm::radians(zDegrees), glm::vec3(0, 0, 1));
      return b;
    };
    engine::SceneObject* hips = bone(root, "Hips", {0, 1.0f, 0});
    engine::SceneObject* spine = bone(*hips, "Spine", {0, 0.1f, 0});
    engine::SceneObject* chest = bone(*spine, "Chest", {0, 0.15f, 0});
    engine::SceneObject* neck = bone(*chest, "Neck", {0, 0.25f, 0});
    bone(*neck, "Head", {0, 0.1f, 0});
    for (int side = -1; side <= 1; side += 2) {
      const std::string s = side < 0 ? "Left" : "Right";
      // +90 degrees about z turns +y to -x (the character's left), -90 to +x.
      const float out = side < 0 ? 90.0f : -90.0f;
      engine::SceneObject* shoulder = bone(*chest, s + "Shoulder", {side * 0.05f, 0.2f, 0}, out);
      // A further quarter turn hangs the arm down.
      engine::SceneObject* upper = bone(*shoulder, s + "UpperArm", {0, 0.12f, 0}, out);
      engine::SceneObject* lower = bone(*upper, s + "LowerArm", {0, 0.28f, 0});
      engine::SceneObject* hand = bone(*lower, s + "Hand", {0, 0.25f, 0});
      const char* fingers[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
      for (int f = 0; f < 5; ++f) {
        engine::SceneObject* first = bone(*hand, s + fingers[f] + "1", {0.02f * (f - 2), 0.06f, 0});
        bone(*first, s + fingers[f] + "2", {0, 0.03f, 0});
      }
      engine::SceneObject* upperLeg = bone(*hips, s + "UpperLeg", {side * 0.1f, 0, 0}, 180);
      engine::SceneObject* lowerLeg = bone(*upperLeg, s + "LowerLeg", {0, 0.45f, 0});
      bone(*lowerLeg, s + "Foot", {0, 0.45f, 0});
    }
  }
};

}  // namespace testsupport
