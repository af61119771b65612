#pragma once

namespace engine {

class Engine;

// A subsystem that takes part in the frame (physics, animation, camera rig, renderer, audio).
// The engine calls the hooks in frame order; see Engine::Step.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame(Engine&) {}  // after a pending scene load, before the frame's first Start
  virtual void FixedStep(Engine&) {}   // after the fixed-step callbacks, once per fixed step
  virtual void Animate(Engine&) {}     // after routines
  virtual void LateFrame(Engine&) {}   // after the late callbacks
  virtual void Render(Engine&) {}
  virtual void SceneChanged(Engine&) {}  // after a new scene has taken over
  // The application went to the background (true: the screen is another app's, nothing steps
  // until it returns) or came back to the foreground (false). Between frames.
  virtual void Backgrounded(Engine&, bool /*background*/) {}
  // The platform is short of memory: let go of whatever loads again on its next use. Between frames.
  virtual void LowMemory(Engine&) {}
};

}  // namespace engine
