/*
 * Builds clips of silence with a given length and channel count.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip AudioClip::Silence(std::string name, double seconds, int channels) {
  AudioClip clip;
  clip.file = std::move(name);
  clip.channels = channels;
  // Rounded to whole frames: 0.5 s gives 22050; a negative length gives 0.
  auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
  clip.samples.assign(frames * static_cast<std::size_t>(channels), 0);
  return clip;
}

}  // namespace engine
