#pragma once

#include <string>

namespace runner {

class PlayContext;

// Plays one kind of situation a level can show (a queue at the verdict buttons, a dialogue box, a
// player on foot with a marker...). Every frame the autoplayer asks each player in turn whether it
// sees its situation, and lets the first that does play that frame.
class SituationPlayer {
 public:
  virtual ~SituationPlayer() = default;

  // A short name for reports ("screening", "on foot").
  virtual const char* name() const = 0;
  // Whether the scene shows this player's situation now.
  virtual bool Sees(PlayContext& context) = 0;
  // One frame of play, before the frame is stepped.
  virtual void Play(PlayContext& context) = 0;
  // What it is waiting for, for the stuck report ("the passenger at the front to stop walking").
  virtual std::string WaitingFor() const = 0;
  // Another player took over, or a level begins: let go of what is held, forget what is half done.
  virtual void Leave(PlayContext& /*context*/) {}
};

}  // namespace runner
