#include "game/screening/FinalChecker.h"

#include "game/screening/WaypointsManager.h"
#include "game/screening/WaypointsSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
constexpr double kAdvanceDelay = 1.5;  // seconds of scaled game time from the verdict to the line moving up
}

void FinalChecker::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entering = other.sceneObject();
  if (!entering.CompareTag("Player")) return;
  // A passenger already judged this frame (it touches a second collider of the gate) is gone.
  if (entering.destroyPending()) return;
  auto* passenger = entering.GetComponent<WaypointsSystem>();
  if (!passenger) return;
  if (passenger->Suspicious != check) Correct.Invoke();
  else
    Wrong.Invoke();
  engine().Destroy(&entering);
  StartRoutine(Wait());
}

engine::Routine FinalChecker::Wait() {
  co_await engine::WaitForSeconds(kAdvanceDelay);
  if (WaypointsManager* queue = w_Manager.Get()) queue->UpdateWalk();
  else
    engine::Log::Warning("FinalChecker on '" + sceneObject().Path() + "': no w_Manager; the line does not move up");
}

void FinalChecker::Register(engine::ComponentRegistry& registry) {
  registry.Add<FinalChecker>("FinalChecker")
      .Field("w_Manager", &FinalChecker::w_Manager)
      .Field("check", &FinalChecker::check)
      .Field("Correct", &FinalChecker::Correct)
      .Field("Wrong", &FinalChecker::Wrong);
}

}  // namespace game
