// A synthesised sound file, read, checked and rendered (its first tenth of a second: the render
// loop is the same for every sample, and a whole clip may take seconds).
#include "FuzzContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json document;
  engine::ContentError error;
  if (!engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document, error)) return 0;
  std::shared_ptr<const engine::SoundSynthesizer::Plan> plan;
  if (!engine::SoundSynthesizer("sounds/Fuzz.json").Prepare(document, plan, error)) return 0;
  engine::AudioClip clip;
  engine::SoundSynthesizer::Render(*plan, clip, engine::AudioClip::kSampleRate / 10);
  return 0;
}
