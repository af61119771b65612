/*
 * Builds the parts screening scenes are made of and steps the engine through them at a fixed 60
 * frames a second. The constructor registers the component classes and an animator controller,
 * which the builders then refer to by key. Route, StagedPassenger and Queue prepare objects for a
 * scene that comes alive with LoadStaged, so a test calls them first, loads, and then drives time
 * with RunFor or RunUntil. Passenger templates and staged passengers come from the same tree
 * builder, so both walk and animate alike.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "GameFixture.h"
#include "game/screening/ButtonController.h"
#include "game/screening/FinalChecker.h"
#include "game/screening/Scanning.h"
#include "game/screening/Tasks.h"
#include "game/screening/WaypointsManager.h"
#include "game/screening/WaypointsPolice.h"
#include "game/screening/WaypointsSystem.h"
#include "platform/animation/AnimationClasses.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/ui/Text.h"

namespace gametest {

// Screening scenes built in code: routes, passenger templates with an animator that has the
// screening's bool parameters, and the frame clock in seconds.
class ScreeningTest : public GameTest {
 protected:
  static constexpr const char* kController = "animators/ScreeningTest.json";
  static constexpr const char* kClick = "sounds/ScreeningClick.json";
  static constexpr float kFrame = 1.0f / 60.0f;

  // Each class is registered only if the registry lacks it, so the base fixture may already have
  // registered some of them. The members declared at the bottom are built by the time this body
  // runs, so both asset stores can be filled here.
  ScreeningTest() {
    if (!registry.Find("Animator")) engine::RegisterAnimationClasses(registry);
    if (!registry.Find("BoxCollider")) engine::RegisterPhysicsClasses(registry);
    if (!registry.Find("WaypointsSystem")) game::WaypointsSystem::Register(registry);
    if (!registry.Find("WaypointsManager")) game::WaypointsManager::Register(registry);
    if (!registry.Find("Tasks")) game::Tasks::Register(registry);
    if (!registry.Find("ButtonController")) game::ButtonController::Register(registry);
    if (!registry.Find("Scanning")) game::Scanning::Register(registry);
    if (!registry.Find("FinalChecker")) game::FinalChecker::Register(registry);
    if (!registry.Find("WaypointsPolice")) game::WaypointsPolice::Register(registry);
    audioAssets.Add(kClick, std::make_shared<engine::AudioClip>(engine::AudioClip::Silence(kClick, 0.05)));

    auto controller = std::make_shared<engine::AnimatorController>();
    // These four names are the flags the tests read back through Idle and Param, the officer's
    // walk and button among them.
    for (const char* name : {"Idle", "check", "walk", "button"}) {
      engine::AnimatorController::Parameter p;
      p.name = name;
      p.type = engine::AnimatorParameterType::Bool;
      controller->parameters.push_back(p);
    }
    engine::AnimatorController::Layer layer;
    layer.name = "Base";
    engine::AnimatorController::State stand;
    stand.name = "Stand";
    stand.loop = true;
    layer.states.push_back(stand);
    controller->layers.push_back(layer);
    assets.Add(kController, controller);
  }

  // A route root tagged `tag` at the origin with one child per point, in order.
  engine::SceneObject& Route(const std::string& tag, const std::vector<glm::vec3>& points) {
    engine::SceneObject& root = Make(tag + "Route");
    root.SetTag(tag);
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Children are numbered from 1 while the index runs from 0: "travel" with two points gives
      // travel1 and travel2. The root counts as element 0 of the route, so n points make n + 1
      // elements.
      auto child = std::make_unique<engine::SceneObject>(engine, tag + std::to_string(i + 1));
      child->transform().localPosition = points[i];
      engine.Adopt(std::move(child), &root);
    }
    return root;
  }
  // `n` points 2 m apart along +x, starting at x = 2.
  static std::vector<glm::vec3> Line(int n, float z = 0) {
    std::vector<glm::vec3> out;
    for (int i = 1; i <= n; ++i) out.push_back({2.0f * static_cast<float>(i), 0, z});
    return out;
  }

  // A sleeping passenger tree: tag "Player", a walker that starts walking, an animator.
  std::unique_ptr<engine::SceneObject> PassengerTree(const std::string& name, float speed = 20) {
    auto passenger = std::make_unique<engine::SceneObject>(engine, name);
    passenger->SetTag("Player");
    auto* walker = passenger->AddComponent<game::WaypointsSystem>();
    walker->start = true;
    walker->speed = speed;
    passenger->AddComponent<engine::Animator>()->controller = kController;
    return passenger;
  }
  engine::SceneObject* PassengerTemplate(const std::string& name, float speed = 20) {
    // The engine takes over the tree; the returned pointer is what a prefab field is set to.
    return engine.AddTemplate(name, PassengerTree(name, speed));
  }
  // A passenger placed straight into the scene (staged: it wakes with LoadStaged).
  game::WaypointsSystem& StagedPassenger(const std::string& name, int position, glm::vec3 at = {0, 0, 0}) {
    staged.push_back(PassengerTree(name));
    staged.back()->transform().localPosition = at;
    auto* walker = staged.back()->GetComponent<game::WaypointsSystem>();
    walker->position = position;
    return *walker;
  }

  // The queue with two spawn points and the four templates (names "Male", "Female", "Female2", "Male2").
  game::WaypointsManager& Queue() {
    engine::SceneObject& holder = Make("Queue");
    auto* queue = holder.AddComponent<game::WaypointsManager>();
    engine::SceneObject& first = Make("Spawn1");
    // Both spawn points lie behind the start of the route and differ only in z, so a new
    // passenger's position tells which one was used.
    first.transform().localPosition = {-10, 0, 0};
    engine::SceneObject& second = Make("Spawn2");
    second.transform().localPosition = {-10, 0, 5};
    queue->position1 = &first;
    queue->position2 = &second;
    queue->male_Prefab = PassengerTemplate("Male");
    queue->female_Prefab = PassengerTemplate("Female");
    queue->female_Prefab2 = PassengerTemplate("Female2");
    queue->male_Prefab2 = PassengerTemplate("Male2");
    return *queue;
  }

  static bool Idle(const engine::SceneObject& object) {
    auto* animator = object.GetComponent<engine::Animator>();
    // A missing animator reads as false too, the same as a cleared flag.
    return animator && animator->GetBool("Idle");
  }
  static bool Param(const engine::SceneObject& object, const char* name) {
    auto* animator = object.GetComponent<engine::Animator>();
    return animator && animator->GetBool(name);
  }

  double Now() const { return engine.time().time; }
  void RunFor(double seconds) {
    // Measured on the unscaled clock so the loop also ends while timeScale is 0. The small margin
    // keeps rounding in the summed frame times from adding a frame: RunFor(1) takes 60 steps.
    const double until = engine.time().unscaledTime + seconds - 1e-6;
    while (engine.time().unscaledTime < until) engine.Step(kFrame);
  }
  // Steps until `done` holds; false if it does not within `seconds`.
  template <class F>
  bool RunUntil(F done, double seconds = 30) {
    const double until = engine.time().unscaledTime + seconds;
    // The condition is tested before the first step and before the time limit, so one that already
    // holds costs no frame and one met on the last step still counts.
    while (!done()) {
      if (engine.time().unscaledTime > until) return false;
      engine.Step(kFrame);
    }
    return true;
  }

  // Declaration order matters: the animator assets take the hooks and each system takes its
  // assets, so what is used is built first and torn down last.
  engine::HookRegistry hooks;
  engine::AnimatorAssets assets{CHECKPOINT_SOURCE_DIR, hooks};
  engine::AnimationSystem animation{engine, &assets};
  engine::AudioAssets audioAssets{CHECKPOINT_SOURCE_DIR};
  engine::AudioSystem audio{engine, &audioAssets};
};

}  // namespace gametest
