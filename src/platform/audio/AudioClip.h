#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound ready to be heard: signed 16-bit PCM at the engine's one sample rate, mono or stereo
// (interleaved left, right). Every clip arrives in this form whatever its source file, so an
// output backend never converts formats per clip, only to its device's format once.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  std::string file;  // content path it came from ("sounds/click.json"), or the name it was added under
  int channels = 1;  // 1 or 2
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  // Seconds of sound.
  double length() const { return static_cast<double>(frames()) / kSampleRate; }

  // A clip of `seconds` of silence, for code and tests that care about timing only.
  static AudioClip Silence(std::string name, double seconds, int channels = 1);
};

}  // namespace engine
