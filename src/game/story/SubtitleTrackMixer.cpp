/*
 * Picks one subtitle line per frame from the weighted clips and writes its text and alpha to the
 * bound label.
 */
#include "game/story/SubtitleTrackMixer.h"

#include <string>

#include "game/story/SubtitleBehaviour.h"
#include "platform/ui/Text.h"

namespace game {

void SubtitleTrackMixer::ProcessFrame(engine::Component* bound, const engine::timeline::MixerFrame& frame) {
  auto* label = dynamic_cast<engine::ui::Text*>(bound);
  if (!label || label->destroyPending()) return;
  static const std::string kEmpty;
  const std::string* text = &kEmpty;
  float alpha = 0;
  for (int i = 0; i < frame.GetInputCount(); ++i) {
    float weight = frame.GetInputWeight(i);
    if (weight <= 0) continue;
    // Later inputs overwrite earlier ones without blending: with weights 0.7 and 0.3 the second
    // line shows, at alpha 0.3.
    if (auto* line = dynamic_cast<SubtitleBehaviour*>(frame.GetInput(i))) {
      text = &line->subtitleText;
      alpha = weight;
    }
  }
  if (label->text != *text) label->text = *text;  // an unchanged line is not copied again
  label->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace game
