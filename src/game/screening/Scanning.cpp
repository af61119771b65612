/*
 * Gives each passenger who enters the trigger a delayed reading that ends in one of three event
 * lists. OnTriggerEnter filters the collider, notes the passenger in the shared fields and starts
 * Read, which decides from the passenger's flags after the wait. PlayAnim uses the shared
 * animator, so it acts on the latest entrant, who may not be the one just read.
 */
#include "game/screening/Scanning.h"

#include "game/screening/WaypointsSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
constexpr double kReadingDelay = 1.0;  // seconds of scaled game time from entering to the verdict
}

void Scanning::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entering = other.sceneObject();
  if (!entering.CompareTag("Player")) return;
  auto* passenger = entering.GetComponent<WaypointsSystem>();
  if (!passenger) return;
  anim = engine::Handle<engine::Animator>(entering.GetComponent<engine::Animator>());
  sys = engine::Handle<WaypointsSystem>(passenger);
  // The handle goes in by value: if a second passenger enters 0.4 s after the first, sys moves on
  // but the first reading keeps its own.
  StartRoutine(Read(sys));
}

engine::Routine Scanning::Read(engine::Handle<WaypointsSystem> passenger) {
  co_await engine::WaitForSeconds(kReadingDelay);
  // Resolved after the wait because the passenger can be destroyed during it.
  WaypointsSystem* read = passenger.Get();
  if (!read) {
    engine::Log::Warning("Scanning on '" + sceneObject().Path() + "': the passenger was destroyed before its reading");
    co_return;
  }
  // Tested first, so a suspicious passenger with a drop runs Drop alone. The flag is cleared
  // before the list runs, so its operations, and a FinalChecker reached later, see false.
  if (read->drop) {
    read->Suspicious = false;
    Drop.Invoke();
  } else if (read->Suspicious) {
    Wrong.Invoke();
    engine::Log::Info("nHere");
  } else {
    Correct.Invoke();
    engine::Log::Info("yHere");
  }
  engine::Log::Info("Here");
}

void Scanning::PlayAnim() {
  if (engine::Animator* animator = anim.Get()) animator->SetBool("check", true);
  else
    engine::Log::Warning("Scanning on '" + sceneObject().Path() + "': PlayAnim without a scanned passenger's Animator");
}

void Scanning::Register(engine::ComponentRegistry& registry) {
  registry.Add<Scanning>("Scanning")
      .Field("anim", &Scanning::anim)
      .Field("sys", &Scanning::sys)
      .Field("Correct", &Scanning::Correct)
      .Field("Wrong", &Scanning::Wrong)
      .Field("Drop", &Scanning::Drop)
      .Operation("PlayAnim", &Scanning::PlayAnim);
}

}  // namespace game
