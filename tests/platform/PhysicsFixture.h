/*
 * Sets up physics scenes for tests in a few calls and records trigger callbacks as text.
 * PhysicsTest adds a physics world to the engine it inherits; its helpers attach colliders and
 * bodies to objects and return references, so a test can go on changing fields before it calls
 * Steps. TriggerLog shares the fixture's journal, where the order of entries is the order of the
 * calls.
 */
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "Fixtures.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace enginetest {

// Writes the trigger callbacks it receives into a journal as "FRAME Label.Enter(OtherObject)".
class TriggerLog : public engine::Component {
 public:
  // The journal is borrowed, not owned, and has to outlive the component.
  TriggerLog(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}

  Journal* journal;
  std::string label;
  // Runs after each recorded call with "Enter", "Stay" or "Exit".
  std::function<void(TriggerLog&, const std::string&, engine::Collider&)> hook;

  void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }

 private:
  // Makes entries such as "3 Gate.Enter(Crate)". The entry is written before the hook runs, so
  // whatever the hook sets off is recorded after it.
  void Note(const std::string& call, engine::Collider& other) {
    journal->push_back(std::to_string(engine().time().frameCount) + " " + label + "." + call + "(" + other.name() +
                       ")");
    if (hook) hook(*this, call, other);
  }
};

// The lifecycle fixture with the physics classes registered and a physics world on its engine.
// One Step() is one fixed step of 0.02 s.
class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  // Runs after the world member is built, but before a test body can add a component.
  PhysicsTest() { engine::RegisterPhysicsClasses(registry); }
  // Layer names are static state; without the reset a name set by one test would reach the next.
  ~PhysicsTest() override { engine::LayerMask::ResetLayerNames(); }

  engine::SceneObject& Make(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
    engine::SceneObject* object = engine.CreateObject(name);
    object->transform().SetPosition(position);
    return *object;
  }
  engine::BoxCollider& Box(engine::SceneObject& object, const glm::vec3& size, bool isTrigger = false) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = isTrigger;
    return *box;
  }
  engine::SphereCollider& Sphere(engine::SceneObject& object, float radius, bool isTrigger = false) {
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = isTrigger;
    return *sphere;
  }
  engine::CapsuleCollider& Capsule(engine::SceneObject& object, float radius, float height) {
    auto* capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    return *capsule;
  }
  // Dynamic with gravity unless told otherwise.
  engine::Rigidbody& Body(engine::SceneObject& object, bool kinematic = false, bool gravity = true) {
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->isKinematic = kinematic;
    body->useGravity = gravity;
    return *body;
  }
  TriggerLog& Log(engine::SceneObject& object, const std::string& label) {
    return *object.AddComponent<TriggerLog>(&journal, label);
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kStep);
  }

  // As a member of the derived class it is destroyed before the inherited engine it refers to.
  engine::PhysicsWorld world{engine};
};

}  // namespace enginetest
