#pragma once

#include <string>

#include "app/runner/autoplay/Reaction.h"
#include "app/runner/autoplay/SituationPlayer.h"
#include "platform/core/Handle.h"

namespace game {
class WaypointsSystem;
}

namespace runner {

// A queue of passengers and the verdict buttons: the passenger at the front, once standing,
// gets a verdict after the reaction delay. Sometimes it is scanned first and judged when the scan
// has been read. The verdict is right with the chosen accuracy: an innocent passenger passes, a
// suspicious one (the scan clears one whose forbidden item it found) is investigated or let
// through under suspicion.
class ScreeningPlayer : public SituationPlayer {
 public:
  const char* name() const override { return "screening"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext& context) override;
  std::string WaitingFor() const override { return waiting_; }
  void Leave(PlayContext& context) override;

 private:
  engine::Handle<game::WaypointsSystem> scanned_;   // the head sent through the scanner
  engine::Handle<game::WaypointsSystem> standing_;  // the head seen standing, since standingSince_
  double standingSince_ = 0;
  Reaction reaction_;
  std::string waiting_ = "a passenger at the front of the line";
};

}  // namespace runner
