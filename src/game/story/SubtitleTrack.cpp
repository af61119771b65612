/*
 * Carries a subtitle line from a timeline file to the label in three steps. ReadClip checks the
 * JSON fields and builds the clip, CreateBehaviour copies its text into run-time data, and the
 * mixer made here reads that data on each frame.
 */
#include "game/story/SubtitleTrack.h"

#include "game/story/SubtitleBehaviour.h"
#include "game/story/SubtitleClip.h"
#include "game/story/SubtitleTrackMixer.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

engine::Component* SubtitleTrack::FindBinding(engine::SceneObject& object) const {
  return object.GetComponent<engine::ui::Text>();
}

std::shared_ptr<const engine::timeline::ClipAsset> SubtitleTrack::ReadClip(const nlohmann::json& fields,
                                                                           engine::FieldContext& ctx) const {
  if (!ctx.OnlyKeys(fields, {"subtitleText"}, "subtitle clip's fields")) return nullptr;
  auto clip = std::make_shared<SubtitleClip>();
  // Checked before the lookup below, because operator[] on a const JSON object must not be given a
  // missing key.
  if (!fields.contains("subtitleText")) {
    ctx.Fail("a subtitle clip needs its \"subtitleText\"");
    return nullptr;
  }
  engine::FieldContext::Scope scope(ctx, "subtitleText");
  if (!engine::FieldTraits<std::string>::Read(fields["subtitleText"], clip->subtitleText, ctx)) return nullptr;
  return clip;
}

std::unique_ptr<engine::timeline::ClipBehaviour> SubtitleTrack::CreateBehaviour(
    const engine::timeline::ClipAsset& clip) const {
  auto behaviour = std::make_unique<SubtitleBehaviour>();
  // A clip of another type still gets a behaviour, with its text left empty.
  if (auto* line = dynamic_cast<const SubtitleClip*>(&clip)) behaviour->subtitleText = line->subtitleText;
  return behaviour;
}

// The count is not needed: the mixer asks each frame for its inputs.
std::unique_ptr<engine::timeline::TrackMixer> SubtitleTrack::CreateTrackMixer(int /*inputCount*/) const {
  return std::make_unique<SubtitleTrackMixer>();
}

}  // namespace game
