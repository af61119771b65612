#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentError.h"

namespace engine {

// Turns a synthesised-sound document (content/sounds/NAME.json) into a mono AudioClip: tones
// (sine, square, triangle, saw or noise; a single pitch, a chord, or a sweep from one pitch to
// another) and melodies (notes, or noise hits, played one after the other on a beat), each shaped by an
// attack-decay-sustain-release envelope, mixed and scaled by the document's volume. The format is
// described in docs/audio.md. Rendering is deterministic: the same file gives the same samples.
class SoundSynthesizer {
 public:
  static constexpr double kMaxSeconds = 600;

  explicit SoundSynthesizer(std::string file) : file_(std::move(file)) {}

  // On failure `out` is left as it was and `error` names the file, the JSON pointer and the fault.
  bool Build(const nlohmann::json& document, AudioClip& out, ContentError& error) const;

  // "A4" is 440 Hz; "C#5", "Db5", "C-1" .. "G9". Returns 0 for text that is not a note name.
  static double NoteFrequency(const std::string& name);

 private:
  std::string file_;
};

}  // namespace engine
