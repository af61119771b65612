/*
 * Switches a character between its own animation and a cutscene's. Awake caches the animator, its
 * controller path and the grounding component; IsTimeLine(true) saves the controller and takes it
 * off, and IsTimeLine(false) puts it back. The grounding component is switched the opposite way.
 */
#include "game/story/TimelineHandler.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
// The foot-grounding component's class, as the IK layer registers it.
constexpr const char* kGrounderClass = "Grounder";
}  // namespace

void TimelineHandler::Awake() {
  engine::Animator* animator = sceneObject().GetComponent<engine::Animator>();
  m_Animation = engine::Handle<engine::Animator>(animator);
  if (animator) AnimationController = animator->controller;
  const engine::ComponentRegistry* registry = engine().registry();
  // Looked up by name at run time, so without a registry or a registered class grounder is simply
  // not set here.
  const engine::ClassInfo* grounderClass = registry ? registry->Find(kGrounderClass) : nullptr;
  if (grounderClass)
    for (const auto& c : sceneObject().components())
      if (grounderClass->isInstance(*c)) {
        grounder = engine::Handle<engine::Component>(c.get());
        // The first matching component wins.
        break;
      }
}

void TimelineHandler::IsTimeLine(bool on) {
  // An inactive object ignores the call in both directions.
  if (!sceneObject().activeInHierarchy()) return;
  if (engine::Animator* animator = m_Animation.Get()) {
    // With no asset on the animator controller_ keeps its value, so a second true in a row does
    // not lose the one to put back.
    if (on) {
      // The asset itself is kept too: a controller set in code has no path to load again.
      if (animator->controllerAsset()) controller_ = animator->sharedController();
      animator->SetController(nullptr);
      engine::Log::Info("Null Animator");
    } else if (controller_) {
      animator->SetController(controller_);
    } else if (!AnimationController.empty()) {
      // The path is the fallback for when no asset was saved; with neither, the animator is left
      // as it is.
      animator->SetControllerPath(AnimationController);
    }
  }
  if (engine::Component* ik = grounder.Get()) ik->SetEnabled(!on);
}

void TimelineHandler::Register(engine::ComponentRegistry& registry) {
  registry.Add<TimelineHandler>("TimelineHandler")
      .Field("AnimationController", &TimelineHandler::AnimationController)
      .Field("m_Animation", &TimelineHandler::m_Animation)
      .Field("grounder", &TimelineHandler::grounder)
      .Operation("IsTimeLine", &TimelineHandler::IsTimeLine);
}

}  // namespace game
