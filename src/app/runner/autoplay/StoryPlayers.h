#pragma once

#include <string>

#include "app/runner/autoplay/Reaction.h"
#include "app/runner/autoplay/SituationPlayer.h"
#include "platform/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace runner {

// Something plays on its own and takes the controls away: a cutscene, a screen fade, a camera
// focus shot. The player watches.
class WatchPlayer : public SituationPlayer {
 public:
  const char* name() const override { return "watching"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext&) override {}
  std::string WaitingFor() const override { return waiting_; }

 private:
  std::string waiting_;
};

// The dialogue box is open: each line is read for a reaction delay, then Continue.
class DialoguePlayer : public SituationPlayer {
 public:
  const char* name() const override { return "dialogue"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext& context) override;
  std::string WaitingFor() const override { return waiting_; }
  void Leave(PlayContext&) override { reaction_.Forget(); }

 private:
  Reaction reaction_;
  std::string waiting_;
};

// A button taken over for a scripted step (the crew waved through with the pass button): pressed
// after the reaction delay.
class TakeoverPlayer : public SituationPlayer {
 public:
  const char* name() const override { return "taken-over button"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext& context) override;
  std::string WaitingFor() const override { return "the taken-over button to take a tap"; }
  void Leave(PlayContext&) override { reaction_.Forget(); }

 private:
  engine::SceneObject* button_ = nullptr;  // seen this frame
  Reaction reaction_;
};

// The HUD's action button: held until its ring is full, tapped until its bar is full, or
// pressed once. A vehicle's single press (get in) is taken only when the marker points at that
// vehicle: the car the player just left, with the marker at a door further on, is left alone.
class ActionButtonPlayer : public SituationPlayer {
 public:
  const char* name() const override { return "action button"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext& context) override;
  std::string WaitingFor() const override { return waiting_; }
  void Leave(PlayContext& context) override;

 private:
  enum class Kind { Press, Hold, Taps };
  engine::SceneObject* button_ = nullptr;  // seen this frame
  Kind kind_ = Kind::Press;
  engine::Handle<engine::SceneObject> held_;  // the button a finger holds down
  double nextTap_ = 0;
  Reaction reaction_;
  std::string waiting_;
};

// The chase's RUN button: tapped as fast as the reaction time allows, for as long as it shows.
class RunButtonPlayer : public SituationPlayer {
 public:
  const char* name() const override { return "run button"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext& context) override;
  std::string WaitingFor() const override { return "the chase to end"; }
  void Leave(PlayContext&) override { reaction_.Forget(); }

 private:
  engine::SceneObject* button_ = nullptr;  // seen this frame
  double nextTap_ = 0;
  Reaction reaction_;
};

// Seconds between two taps of a thumb tapping as fast as the reaction time lets it: a quarter of
// the reaction time, and never faster than twelve taps a second.
double TapInterval(const PlayContext& context);

}  // namespace runner
