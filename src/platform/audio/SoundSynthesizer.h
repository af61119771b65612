#pragma once

#include <cstddef>
#include <memory>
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
  // Pitches one tone or melody note may sound at once.
  static constexpr int kMaxChordPitches = 16;
  // The work a sound may ask for: the sum over its notes of length times pitches (noise counts one
  // pitch). 2400 is ten minutes of a four-voice score, a few seconds of one core.
  static constexpr double kMaxVoiceSeconds = 2400;

  // A checked sound, ready to render: reading it costs time linear in the file.
  struct Plan;

  explicit SoundSynthesizer(std::string file) : file_(std::move(file)) {}

  // Reads and checks the document. On failure `error` names the file, the JSON pointer and the fault.
  bool Prepare(const nlohmann::json& document, std::shared_ptr<const Plan>& out, ContentError& error) const;
  // The clip's length in frames, known before it is rendered.
  static std::size_t Frames(const Plan& plan);
  // Renders the sound into `out` (its samples, mono). `maxFrames` cuts the clip short (for tests
  // and fuzzing that need not hear the whole of it).
  static void Render(const Plan& plan, AudioClip& out, std::size_t maxFrames = static_cast<std::size_t>(-1));

  // Prepare and Render in one, on the calling thread. On failure `out` is left as it was.
  bool Build(const nlohmann::json& document, AudioClip& out, ContentError& error) const;

  // "A4" is 440 Hz; "C#5", "Db5", "C-1" .. "G9". Returns 0 for text that is not a note name.
  static double NoteFrequency(const std::string& name);

 private:
  std::string file_;
};

}  // namespace engine
