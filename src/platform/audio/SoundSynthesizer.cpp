/*
 * Turns a JSON sound description into 16-bit mono samples in two stages. Prepare runs a Reader
 * over the document, which checks it and flattens tones and melodies alike into one list of Note
 * values with absolute start times; a Plan keeps that list with the overall volume and the frame
 * count. Render adds the notes into one float buffer and only then scales, clamps and converts the
 * sum to integers, and Build chains both stages. Reading stops at the first fault, and the
 * FieldContext scopes opened along the way supply the path reported with it.
 */
#include "platform/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace engine {

namespace {

using nlohmann::json;
using Scope = FieldContext::Scope;

constexpr double kPi = 3.14159265358979323846;
// Checked in Pitch, for tones only. Melody names skip that check, but the highest name
// NoteFrequency accepts, B#9, is about 16744 Hz and so stays below it.
constexpr double kMaxFrequency = 20000;

enum class Wave { Sine, Square, Triangle, Saw, Noise };
// Must keep the order of Wave: WaveOf casts an index into this table straight to the enum.
constexpr const char* kWaveNames[] = {"sine", "square", "triangle", "saw", "noise"};

// Times are in seconds and `sustain` is a gain. The release lies inside the note's length, not
// after it, so a note never sounds beyond start + length.
struct Envelope {
  double attack = 0.005;
  double decay = 0;
  double sustain = 1;
  double release = 0.02;

  // Gain at `t` seconds into a note of `length` seconds.
  double At(double t, double length) const {
    // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75. A zero
    // attack or decay makes its own test false, so neither division sees a zero.
    double gain = t < attack ? t / attack : t < attack + decay ? 1 - (1 - sustain) * (t - attack) / decay : sustain;
    // Multiplying, rather than replacing, the gain lets a note that ends during its attack or
    // decay still fade to nothing. With length 1 and release 0.02, t = 0.99 halves the gain.
    if (release > 0 && t > length - release) gain *= std::max(0.0, (length - t) / release);
    return gain;
  }
};

// One sounding note: the pitches of a chord (none for noise), optionally sliding to `sweepTo` times
// each pitch by the end.
struct Note {
  Wave wave = Wave::Sine;
  std::vector<double> frequencies;
  double sweep = 1;  // end pitch / start pitch
  double start = 0;
  double length = 0;
  double volume = 1;
  Envelope envelope;
};

// Use one Reader per document, since the voice-second total runs on from note to note. Notes go
// into the caller's list as they are read, so after a failure that list may hold the first part of
// the sound.
class Reader {
 public:
  explicit Reader(FieldContext& ctx) : ctx_(ctx) {}

  bool Document(const json& j, std::vector<Note>& notes, double& volume, double& duration) {
    if (!j.is_object()) return ctx_.Fail("expected a sound object {\"tones\": [...]} or {\"melodies\": [...]}");
    if (!Keys(j, {"volume", "duration", "envelope", "tones", "melodies"}, "sound")) return false;
    if (!Level(j, "volume", volume)) return false;
    // -1 stands for "not given" and tells Prepare to work the length out from the notes.
    duration = -1;
    if (j.contains("duration") && !Seconds(j, "duration", duration, true)) return false;
    // Read before any tone or melody because each of them starts from a copy of it.
    Envelope shared;
    if (!EnvelopeOf(j, shared)) return false;
    if (!j.contains("tones") && !j.contains("melodies")) return ctx_.Fail("a sound needs \"tones\" or \"melodies\"");
    if (auto it = j.find("tones"); it != j.end()) {
      Scope scope(ctx_, "tones");
      if (!it->is_array()) return ctx_.Fail("expected a list of tones");
      for (std::size_t i = 0; i < it->size(); ++i) {
        Scope item(ctx_, i);
        if (!Tone((*it)[i], shared, notes)) return false;
      }
    }
    if (auto it = j.find("melodies"); it != j.end()) {
      Scope scope(ctx_, "melodies");
      if (!it->is_array()) return ctx_.Fail("expected a list of melodies");
      for (std::size_t i = 0; i < it->size(); ++i) {
        Scope item(ctx_, i);
        if (!Melody((*it)[i], shared, notes)) return false;
      }
    }
    return true;
  }

 private:
  bool Keys(const json& j, std::initializer_list<const char*> allowed, const char* what) {
    return ctx_.OnlyKeys(j, allowed, what);
  }

  // An absent key counts as success and leaves `out` alone, so whatever the caller put there is
  // the default. Values pass through float and carry only its precision.
  bool Number(const json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    Scope scope(ctx_, key);
    float value = 0;
    if (!FieldTraits<float>::Read(*it, value, ctx_)) return false;
    if (!std::isfinite(value)) return ctx_.Fail("expected a finite number");
    out = value;
    return true;
  }
  // 0..1.
  bool Level(const json& j, const char* key, double& out) {
    if (!Number(j, key, out)) return false;
    if (out < 0 || out > 1) {
      Scope scope(ctx_, key);
      return ctx_.Fail("expected a level from 0 to 1");
    }
    return true;
  }
  // The range is tested even when the key is absent. With `positive` set, the callers' starting
  // values (0 or -1) would fail it, so they check that the key exists first.
  bool Seconds(const json& j, const char* key, double& out, bool positive) {
    if (!Number(j, key, out)) return false;
    Scope scope(ctx_, key);
    if (positive ? out <= 0 : out < 0)
      return ctx_.Fail(positive ? "expected a number of seconds above 0" : "expected a number of seconds, 0 or more");
    // Bounds this one value only; a tone's start plus its duration can still exceed the limit,
    // which Prepare checks when the document gives no duration.
    if (out > SoundSynthesizer::kMaxSeconds)
      return ctx_.Fail("a sound lasts at most " + std::to_string(static_cast<int>(SoundSynthesizer::kMaxSeconds)) +
                       " seconds");
    return true;
  }

  // Overwrites only the fields that are present, so a tone that gives just "release" keeps the
  // shared attack, decay and sustain.
  bool EnvelopeOf(const json& j, Envelope& envelope) {
    auto it = j.find("envelope");
    if (it == j.end()) return true;
    Scope scope(ctx_, "envelope");
    if (!it->is_object()) return ctx_.Fail("expected an envelope {\"attack\", \"decay\", \"sustain\", \"release\"}");
    if (!Keys(*it, {"attack", "decay", "sustain", "release"}, "envelope")) return false;
    return Seconds(*it, "attack", envelope.attack, false) && Seconds(*it, "decay", envelope.decay, false) &&
           Level(*it, "sustain", envelope.sustain) && Seconds(*it, "release", envelope.release, false);
  }

  bool WaveOf(const json& j, Wave& wave) {
    auto it = j.find("wave");
    if (it == j.end()) return true;
    Scope scope(ctx_, "wave");
    if (it->is_string())
      for (std::size_t i = 0; i < std::size(kWaveNames); ++i)
        if (it->get_ref<const std::string&>() == kWaveNames[i]) {
          wave = static_cast<Wave>(i);
          return true;
        }
    // Reached both by a value that is not a string and by a name that matches nothing.
    return ctx_.Fail("expected one of sine, square, triangle, saw, noise");
  }

  // A number of Hz or a note name.
  bool Pitch(const json& j, double& out) {
    if (j.is_string()) {
      out = SoundSynthesizer::NoteFrequency(j.get<std::string>());
      if (out <= 0) return ctx_.Fail("'" + j.get<std::string>() + "' is not a note name (such as A4, C#5 or Eb3)");
    } else if (j.is_number()) {
      out = j.get<double>();
    } else {
      return ctx_.Fail("expected a frequency in Hz or a note name");
    }
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(out > 0 && out <= kMaxFrequency)) return ctx_.Fail("expected a frequency above 0 and at most 20000 Hz");
    return true;
  }

  bool Tone(const json& j, const Envelope& shared, std::vector<Note>& notes) {
    if (!j.is_object()) return ctx_.Fail("expected a tone {\"frequency\": ..., \"duration\": ...}");
    if (!Keys(j, {"wave", "frequency", "to", "start", "duration", "volume", "envelope"}, "tone")) return false;
    Note note;
    note.envelope = shared;
    // The wave has to be known before the frequency is looked at, because noise forbids the keys
    // that the other waves need.
    if (!WaveOf(j, note.wave) || !EnvelopeOf(j, note.envelope) || !Level(j, "volume", note.volume) ||
        !Seconds(j, "start", note.start, false))
      return false;
    if (!j.contains("duration")) return ctx_.Fail("a tone needs a \"duration\" in seconds");
    if (!Seconds(j, "duration", note.length, true)) return false;
    auto frequency = j.find("frequency");
    if (note.wave == Wave::Noise) {
      // Refusing "to" here also protects the sweep below, which reads the first pitch and would
      // find none in a noise note.
      if (frequency != j.end() || j.contains("to")) return ctx_.Fail("noise has no \"frequency\" or \"to\"");
    } else {
      if (frequency == j.end()) return ctx_.Fail("a tone needs a \"frequency\" (Hz, a note name, or a list: a chord)");
      Scope scope(ctx_, "frequency");
      if (frequency->is_array()) {
        if (frequency->empty()) return ctx_.Fail("a chord needs at least one pitch");
        if (frequency->size() > static_cast<std::size_t>(SoundSynthesizer::kMaxChordPitches))
          return ctx_.Fail("a chord has at most " + std::to_string(SoundSynthesizer::kMaxChordPitches) + " pitches");
        for (std::size_t i = 0; i < frequency->size(); ++i) {
          Scope item(ctx_, i);
          double f = 0;
          if (!Pitch((*frequency)[i], f)) return false;
          note.frequencies.push_back(f);
        }
      } else {
        double f = 0;
        if (!Pitch(*frequency, f)) return false;
        note.frequencies.push_back(f);
      }
    }
    if (auto to = j.find("to"); to != j.end()) {
      Scope scope(ctx_, "to");
      double end = 0;
      if (!Pitch(*to, end)) return false;
      // The ratio comes from the first pitch and bends the whole chord: [200, 300] with "to" 400
      // gives 2, so the chord ends at 400 and 600 Hz.
      note.sweep = end / note.frequencies.front();
    }
    if (!Charge(note)) return false;
    notes.push_back(std::move(note));
    return true;
  }

  // Adds the note's work to the sound's; fails at the note that takes it past the bound.
  bool Charge(const Note& note) {
    // A three-pitch chord of 2 seconds adds 6. Noise has no pitches, so the minimum of 1 makes it
    // count as one voice.
    voiceSeconds_ += note.length * static_cast<double>(std::max<std::size_t>(1, note.frequencies.size()));
    if (voiceSeconds_ <= SoundSynthesizer::kMaxVoiceSeconds) return true;
    return ctx_.Fail("the sound asks for more than " +
                     std::to_string(static_cast<int>(SoundSynthesizer::kMaxVoiceSeconds)) +
                     " voice-seconds (each note's seconds times its pitches); make it shorter or use fewer voices");
  }

  // "C5", "C5:2" (two beats), "C4+E4+G4" (a chord), "-" or "-:2" (a rest); in a noise melody a
  // hit is "x" (it gives no pitch, only `hit`).
  bool MelodyNote(const std::string& text, bool noise, std::vector<double>& pitches, double& beats, bool& hit) {
    std::string body = text;
    beats = 1;
    // Splits at the first colon: "C4+E4:2" becomes body "C4+E4" and 2 beats, which apply to the
    // whole chord.
    if (auto colon = text.find(':'); colon != std::string::npos) {
      body = text.substr(0, colon);
      std::string count = text.substr(colon + 1);
      char* end = nullptr;
      beats = std::strtod(count.c_str(), &end);
      // strtod stops at the first character it cannot use, so "2x" leaves `end` on the x. An empty
      // count leaves `end` on the terminator and needs its own test, and "inf" parses but is not
      // finite.
      if (count.empty() || *end != '\0' || !(beats > 0) || !std::isfinite(beats))
        return ctx_.Fail("'" + text + "': the beats after ':' must be a number above 0");
    }
    pitches.clear();
    hit = false;
    // Comes before the noise branch so that both kinds of melody can rest. No pitches and no hit
    // is how Melody recognises a rest.
    if (body == "-") return true;
    if (noise) {
      if (body != "x") return ctx_.Fail("'" + text + "' is not a hit: a noise melody has hits (x, x:2) and rests (-)");
      hit = true;
      return true;
    }
    std::size_t from = 0;
    // Takes one name per pass. A leading, trailing or doubled '+' yields an empty name, for which
    // NoteFrequency returns 0, so the text is refused.
    while (true) {
      std::size_t plus = body.find('+', from);
      std::string name = body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
      double f = SoundSynthesizer::NoteFrequency(name);
      if (f <= 0) return ctx_.Fail("'" + text + "' is not a note (such as A4, C#5:2, C4+E4+G4 or - for a rest)");
      pitches.push_back(f);
      if (pitches.size() > static_cast<std::size_t>(SoundSynthesizer::kMaxChordPitches))
        return ctx_.Fail("'" + text.substr(0, 40) + "...': a chord has at most " +
                         std::to_string(SoundSynthesizer::kMaxChordPitches) + " pitches");
      if (plus == std::string::npos) return true;
      from = plus + 1;
    }
  }

  bool Melody(const json& j, const Envelope& shared, std::vector<Note>& notes) {
    if (!j.is_object()) return ctx_.Fail("expected a melody {\"beat\": SECONDS, \"notes\": [...]}");
    if (!Keys(j, {"wave", "start", "beat", "volume", "envelope", "notes"}, "melody")) return false;
    // Holds what the melody's notes share; each sounding note copies it and fills in its own
    // pitches, start and length.
    Note pattern;
    pattern.envelope = shared;
    double beat = 0;
    if (!WaveOf(j, pattern.wave) || !EnvelopeOf(j, pattern.envelope) || !Level(j, "volume", pattern.volume) ||
        !Seconds(j, "start", pattern.start, false))
      return false;
    if (!j.contains("beat")) return ctx_.Fail("a melody needs a \"beat\": the seconds of one beat");
    if (!Seconds(j, "beat", beat, true)) return false;
    auto list = j.find("notes");
    if (list == j.end()) return ctx_.Fail("a melody needs \"notes\"");
    Scope scope(ctx_, "notes");
    if (!list->is_array() || list->empty()) return ctx_.Fail("expected a list of at least one note");
    double at = pattern.start;
    for (std::size_t i = 0; i < list->size(); ++i) {
      Scope item(ctx_, i);
      if (!(*list)[i].is_string()) return ctx_.Fail("expected a note such as \"A4\", \"C5:2\", \"x\" or \"-\"");
      std::vector<double> pitches;
      double beats = 1;
      bool hit = false;
      if (!MelodyNote((*list)[i].get<std::string>(), pattern.wave == Wave::Noise, pitches, beats, hit)) return false;
      // With a beat of 0.5 seconds, "C5:2" lasts 1 second.
      double length = beats * beat;
      // A rest makes no Note and costs no voice-seconds; it only moves the time on.
      if (!pitches.empty() || hit) {
        Note note = pattern;
        note.frequencies = std::move(pitches);
        note.start = at;
        note.length = length;
        if (!Charge(note)) return false;
        notes.push_back(std::move(note));
      }
      // With beat 0.5 and start 0, the notes "C4", "-:2", "E4" put C4 at 0 and E4 at 1.5 seconds.
      at += length;
      // Rests at the end count towards this limit, although they leave no Note and so do not
      // lengthen a sound without a "duration".
      if (at > SoundSynthesizer::kMaxSeconds)
        return ctx_.Fail("the melody runs past " + std::to_string(static_cast<int>(SoundSynthesizer::kMaxSeconds)) +
                         " seconds");
    }
    return true;
  }

  FieldContext& ctx_;
  // Summed over tones and melodies together, so the bound applies to the whole sound.
  double voiceSeconds_ = 0;
};

// `phase` counts cycles, not radians, and only its fraction matters: 2.25 reads the same point as
// 0.25. The triangle and the saw start at -1, while the sine starts at 0. Noise has no phase;
// RenderNote generates it itself.
double WaveAt(Wave wave, double phase) {
  double frac = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * frac);
    case Wave::Square: return frac < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac;
    case Wave::Saw: return 2 * frac - 1;
    case Wave::Noise: return 0;
  }
  return 0;
}

// Adds to what is already in `mix`, so notes may overlap in any order. `index` is the note's place
// in the plan and matters only to noise.
void RenderNote(const Note& note, std::size_t index, std::vector<float>& mix) {
  const double rate = AudioClip::kSampleRate;
  const auto first = static_cast<std::size_t>(std::llround(note.start * rate));
  const auto count = static_cast<std::size_t>(std::llround(note.length * rate));
  // Each chord pitch weighs the same and the sum of a chord stays within one tone's range.
  const double perPitch = note.frequencies.empty() ? 1.0 : 1.0 / static_cast<double>(note.frequencies.size());
  std::vector<double> phases(note.frequencies.size(), 0.0);
  // Seeding from the index gives separate noise notes different sequences, yet the same ones on
  // each rendering.
  std::uint32_t noise = 0x9E3779B9u ^ static_cast<std::uint32_t>(index * 2654435761u);
  // The second test cuts off a note that runs past the buffer, as happens with a short explicit
  // duration or a small maxFrames. A note starting beyond the end adds nothing.
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double value = 0;
    if (note.wave == Wave::Noise) {
      // One xorshift step per sample; the order of the three shifts determines the sequence, and
      // with it the samples.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      // Maps the 32-bit range onto -1..1: 0 gives -1 and 4294967295 gives 1.
      value = static_cast<double>(noise) / 2147483647.5 - 1.0;
    } else {
      // The exponent makes the pitch move by equal musical intervals in equal times: a sweep of 4
      // has reached 2 halfway through, not 2.5.
      double bend = note.sweep == 1 ? 1 : std::pow(note.sweep, t / note.length);
      for (std::size_t p = 0; p < phases.size(); ++p) {
        value += WaveAt(note.wave, phases[p]) * perPitch;
        // Phase is accumulated step by step instead of computed from `t`, so the wave stays
        // continuous while the frequency changes.
        phases[p] += note.frequencies[p] * bend / rate;
      }
    }
    mix[first + i] += static_cast<float>(value * note.volume * note.envelope.At(t, note.length));
  }
}

}  // namespace

// Builds a MIDI note number from letter, accidental and octave, then converts it in equal
// temperament from A4 = 69. "C#5" gives semitone 1 and octave 5, so 12 * 6 + 1 = 73 and 440 *
// 2^(4/12), about 554.4 Hz.
double SoundSynthesizer::NoteFrequency(const std::string& name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitones[letter - 'A'];
  std::size_t at = 1;
  // The letter is already consumed, so "b4" is the note B and "bb4" is B flat. An accidental may
  // cross the octave: "Cb4" has semitone -1 and lands on 59, the same as B3.
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  std::string octaveText = name.substr(at);
  if (octaveText.empty() || octaveText.size() > 2) return 0;
  for (std::size_t i = 0; i < octaveText.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(octaveText[i])) && !(i == 0 && octaveText[i] == '-')) return 0;
  // A lone minus passes the loop above, but std::stoi would throw on it.
  if (octaveText == "-") return 0;
  int octave = std::stoi(octaveText);
  if (octave < -1 || octave > 9) return 0;
  int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Prepare fills this once and hands it out as const, so it can be rendered repeatedly. `frames` is
// the full length, before any maxFrames cut.
struct SoundSynthesizer::Plan {
  std::string file;
  std::vector<Note> notes;
  double volume = 1;
  std::size_t frames = 0;
};

// `out` is assigned only on success, when `error` is also reset.
bool SoundSynthesizer::Prepare(const json& document, std::shared_ptr<const Plan>& out, ContentError& error) const {
  FieldContext ctx;
  auto plan = std::make_shared<Plan>();
  plan->file = file_;
  double duration = -1;
  Reader reader(ctx);
  if (!reader.Document(document, plan->notes, plan->volume, duration)) {
    error = ContentError{file_, ctx.errorPointer, ctx.error};
    return false;
  }
  if (duration < 0) {
    duration = 0;
    // The latest end decides, not the last note in the list, since tones and melodies may overlap.
    for (const Note& note : plan->notes) duration = std::max(duration, note.start + note.length);
  }
  // Catches an empty tone list or a melody made only of rests. With an explicit duration the same
  // document passes and renders as silence.
  if (duration <= 0) {
    error = ContentError{file_, "", "the sound has no notes: it would last 0 seconds"};
    return false;
  }
  // Needed for derived lengths: a tone starting at 500 that lasts 200 seconds passes both single
  // checks but ends at 700.
  if (duration > kMaxSeconds) {
    error = ContentError{file_, "",
                         "the sound lasts " + std::to_string(static_cast<long long>(duration)) +
                             " seconds; sounds are at most " + std::to_string(static_cast<int>(kMaxSeconds))};
    return false;
  }
  plan->frames = static_cast<std::size_t>(std::llround(duration * AudioClip::kSampleRate));
  out = std::move(plan);
  error = {};
  return true;
}

std::size_t SoundSynthesizer::Frames(const Plan& plan) { return plan.frames; }

void SoundSynthesizer::Render(const Plan& plan, AudioClip& out, std::size_t maxFrames) {
  std::vector<float> mix(std::min(plan.frames, maxFrames), 0.0f);
  for (std::size_t i = 0; i < plan.notes.size(); ++i) RenderNote(plan.notes[i], i, mix);
  out.file = plan.file;
  out.channels = 1;
  out.samples.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // Clamping comes after the volume, so a loud mix can be brought back into range: a sum of 2 at
    // volume 0.5 is kept whole, while at volume 1 it is cut to 1.
    double v = std::clamp(static_cast<double>(mix[i]) * plan.volume, -1.0, 1.0);
    // Scaling by 32767 on both sides keeps the result symmetric; -1 becomes -32767.
    out.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
}

bool SoundSynthesizer::Build(const json& document, AudioClip& out, ContentError& error) const {
  std::shared_ptr<const Plan> plan;
  if (!Prepare(document, plan, error)) return false;
  // Rendered into a local clip so that `out` is replaced only by a finished one.
  AudioClip clip;
  Render(*plan, clip);
  out = std::move(clip);
  return true;
}

}  // namespace engine
