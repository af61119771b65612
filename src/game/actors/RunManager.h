#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
class SceneObject;
class SplineMover;
}  // namespace engine

namespace game {

// The chase: taps on the run button (AddMove) give the chaser (`Gorilla`) speed, which decays
// by `reducer` per second above 2; the chaser's mover runs at 2 below that and at the speed itself
// between 2 and 5 (its animator's "Run" follows). When the chaser comes within `distance` of the
// runner the chase is caught: the run button goes, both movers stop (the runner's is disabled) and
// the chaser dives; this repeats every frame while they stay that close.
class RunManager : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> RunButton;
  engine::Handle<engine::SceneObject> Gorilla;
  float reducer = 0.2f;
  float addValue = 0.3f;
  engine::Handle<engine::Animator> anim;  // the chaser's, taken before the first frame
  engine::Handle<engine::SplineMover> spline;
  engine::Handle<engine::SplineMover> Runner_spline;
  engine::Handle<engine::Animator> female;
  engine::Handle<engine::Animator> male;
  engine::Handle<engine::SceneObject> runnerTransform;
  engine::Handle<engine::SceneObject> chaser;  // Gorilla's transform, taken before the first frame
  bool isStarted = false;
  float distance = 1;
  float move = 0;

  RunManager();
  void Start() override;
  void Update() override;

  // One tap.
  void AddMove();
  // "Dive" on both runners' animators.
  void Dive();

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Missing(const char* field, const char* consequence);
  bool warned_ = false;
};

}  // namespace game
