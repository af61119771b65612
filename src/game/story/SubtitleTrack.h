#pragma once

#include "platform/timeline/CustomTrack.h"

namespace game {

// The game's subtitle track for cutscenes: bound to a text label, it takes SubtitleClip clips
// ({"fields": {"subtitleText": "..."}}) and mixes them with a SubtitleTrackMixer. Timeline files
// name it as the track type "SubtitleTrack".
class SubtitleTrack : public engine::timeline::CustomTrack {
 public:
  engine::Component* FindBinding(engine::SceneObject& object) const override;
  std::string bindingDescription() const override { return "Text label"; }
  std::shared_ptr<const engine::timeline::ClipAsset> ReadClip(const nlohmann::json& fields,
                                                              engine::FieldContext& ctx) const override;
  std::unique_ptr<engine::timeline::ClipBehaviour> CreateBehaviour(
      const engine::timeline::ClipAsset& clip) const override;
  std::unique_ptr<engine::timeline::TrackMixer> CreateTrackMixer(int inputCount) const override;
};

}  // namespace game
