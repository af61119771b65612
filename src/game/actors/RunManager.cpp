/*
 * Runs a chase in which AddMove raises the chaser's speed and Update lets it decay until the
 * chaser is close enough to the runner. Start resolves the chaser and its animator, which Update
 * relies on. The value move links the two sides: AddMove adds to it, and Update lowers it and
 * passes it to the chaser's spline and the "Run" parameter. isStarted gates that speed handling,
 * while the distance test runs regardless of it.
 */
#include "game/actors/RunManager.h"

#include <glm/glm.hpp>

#include "game/story/MissingReference.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/SplineMover.h"

namespace game {

namespace {
constexpr float kBaseSpeed = 2;
constexpr float kTopSpeed = 5;
}  // namespace

RunManager::RunManager() { ReceiveCallbacks(engine::kUpdate); }

// One flag serves all fields, so only the first missing reference of this component is reported.
void RunManager::Missing(const char* field, const char* consequence) {
  if (warned_) return;
  warned_ = true;
  MissingReference::Report(*this, field, consequence);
}

void RunManager::Start() {
  engine::SceneObject* g = Gorilla.Get();
  if (!g) {
    Missing("Gorilla", "there is no chaser: the chase cannot be caught");
    return;
  }
  engine::Animator* a = g->GetComponent<engine::Animator>();
  // The object's own animator wins; the search below it happens only when it has none.
  if (!a) a = g->GetComponentInChildren<engine::Animator>(true);
  anim = engine::Handle<engine::Animator>(a);
  chaser = engine::Handle<engine::SceneObject>(g);
}

void RunManager::Update() {
  engine::SceneObject* from = chaser.Get();
  engine::SceneObject* runner = runnerTransform.Get();
  if (!from || !runner) {
    // An empty chaser is passed over silently here, because Start has already reported a missing
    // Gorilla.
    if (!runner) Missing("runnerTransform", "the chase cannot be caught");
    return;
  }
  const float d = glm::distance(from->transform().position(), runner->transform().position());
  engine::SplineMover* chase = spline.Get();
  // Tested before isStarted and clears it, so after a catch the return below keeps this frame from
  // sending a new speed to the stopped spline.
  if (d < distance) {
    if (engine::SceneObject* button = RunButton.Get()) button->SetActive(false);
    engine::Log::Info("here");
    isStarted = false;
    if (chase) chase->Stop();
    if (engine::SplineMover* run = Runner_spline.Get()) {
      run->Stop();
      run->SetEnabled(false);
    }
    if (engine::Animator* a = anim.Get()) a->SetBool("Dive", true);
  }
  if (!isStarted) return;
  if (move > kBaseSpeed) {
    move -= reducer * engine().time().deltaTime;
  } else if (move < kBaseSpeed) {
    if (chase) chase->ChangeSpeed(kBaseSpeed);
  }
  // Tested after the decay, so move may just have left the range: 2.01 less 0.02 is 1.99 and
  // nothing is sent in this frame. Unless AddMove raises it first, the next frame sends kBaseSpeed
  // instead.
  if (move > kBaseSpeed && move < kTopSpeed) {
    if (chase) chase->ChangeSpeed(move);
    if (engine::Animator* a = anim.Get()) a->SetFloat("Run", move);
  }
}

void RunManager::AddMove() {
  if (!isStarted) isStarted = true;
  // The limit is checked before adding, so move can pass it once: 4.9 plus an addValue of 0.5
  // gives 5.4, and further calls add nothing until it decays below 5.
  if (move < kTopSpeed) move += addValue;
}

// Acts on the male and female animators; the chaser's own "Dive" is set in Update at the catch.
void RunManager::Dive() {
  if (engine::Animator* a = male.Get()) a->SetBool("Dive", true);
  if (engine::Animator* a = female.Get()) a->SetBool("Dive", true);
}

void RunManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<RunManager>("RunManager")
      .Field("RunButton", &RunManager::RunButton)
      .Field("Gorilla", &RunManager::Gorilla)
      .Field("reducer", &RunManager::reducer)
      .Field("addValue", &RunManager::addValue)
      .Field("spline", &RunManager::spline)
      .Field("Runner_spline", &RunManager::Runner_spline)
      .Field("female", &RunManager::female)
      .Field("male", &RunManager::male)
      .Field("runnerTransform", &RunManager::runnerTransform)
      .Field("isStarted", &RunManager::isStarted)
      .Field("distance", &RunManager::distance)
      .Field("move", &RunManager::move)
      .Operation("AddMove", &RunManager::AddMove)
      .Operation("Dive", &RunManager::Dive);
}

}  // namespace game
