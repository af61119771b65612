#pragma once

#include <string>

#include "platform/timeline/CustomTrack.h"

namespace game {

// One subtitle line placed on a subtitle track; its ease-in and ease-out are the line's fades.
class SubtitleClip : public engine::timeline::ClipAsset {
 public:
  std::string subtitleText;
};

}  // namespace game
