#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentError.h"

namespace engine {

// Reads a RIFF/WAVE file of 8-bit (unsigned) or 16-bit (signed) PCM, mono or stereo, at any sample
// rate, into an AudioClip: 16-bit samples at AudioClip::kSampleRate (resampled linearly when the
// file has another rate). Anything else (compressed or float data, 24 bits, more channels, a file
// cut short) is refused with an error naming the file and the fault.
class WavDecoder {
 public:
  // Clips longer than this are refused: they would be a file mistaken for a sound effect.
  static constexpr double kMaxSeconds = 600;

  explicit WavDecoder(std::string file) : file_(std::move(file)) {}

  // On failure `out` is left as it was.
  bool Decode(const std::vector<std::uint8_t>& bytes, AudioClip& out, ContentError& error) const;

 private:
  bool Fail(ContentError& error, std::string message) const;
  std::string file_;
};

}  // namespace engine
