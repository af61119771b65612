#pragma once

#include <string>

#include "platform/timeline/CustomTrack.h"

namespace game {

// The run-time data of one subtitle clip, made when a cutscene is bound for playing.
class SubtitleBehaviour : public engine::timeline::ClipBehaviour {
 public:
  std::string subtitleText;  // copied from the clip
};

}  // namespace game
