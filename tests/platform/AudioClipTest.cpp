/*
 * Turns sound files into `AudioClip`s along three routes and compares the samples, lengths and
 * errors with values worked out by hand. WAV bytes are built in memory by `Wav` and handed to
 * `WavDecoder`, JSON text goes to `SoundSynthesizer`, and `AudioAssets` loads both kinds from a
 * temporary folder that the fixture creates and removes. The decoder and the synthesizer share one
 * contract: they return a bool, fill the clip on success and describe a refusal in a
 * `ContentError`. The refusals sit in two parameterised tables, so a new one needs a row rather
 * than a test. The last test loads the real content folder instead of made-up data.
 */
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynthesizer.h"
#include "platform/audio/WavDecoder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// 44100, as the square wave test below shows: 100 Hz takes 441 samples a period there. Expected
// frame counts are derived from this constant, but sample indexes such as 230 and 441 + 10 are
// tied to that rate.
constexpr int kRate = AudioClip::kSampleRate;

// A RIFF/WAVE file, written the way common tools write them; fields can be bent for the faults.
struct Wav {
  // The defaults describe a valid mono 16-bit PCM file at the engine's rate, so a test changes
  // just the field it is about and any refusal comes from that change.
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = kRate;
  std::uint16_t bits = 16;
  Bytes data;
  bool withFormat = true;
  bool withData = true;
  // Zero serves as the marker for "use the real size", so a file that claims a data size of 0
  // while holding data cannot be built with this field.
  std::uint32_t claimedDataSize = 0;  // 0: the real size
  bool extraChunkFirst = false;       // a "LIST" chunk of odd size before "fmt "

  // WAV numbers are little-endian, so the low byte goes first whatever the byte order of the host.
  // The cast drops the higher bits: 0x0FA0 becomes A0 0F.
  static void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  // The low half goes first, matching the byte order within each half: 4000 is written as A0 0F 00
  // 00.
  static void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
  }
  // Byte by byte: GCC 12 at -O2 takes a four-byte range insert for an overflow (a false warning).
  static void Id(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
  }

  // The body is built before the header because the RIFF size has to be known by then. That size
  // counts "WAVE" and the chunks but not the eight bytes of "RIFF" and the size itself. Four mono
  // 16-bit samples give 4 + 24 + 8 + 8 = 44 bytes of body and a file of 52.
  Bytes Build() const {
    Bytes body;
    Id(body, "WAVE");
    if (extraChunkFirst) {
      Id(body, "LIST");
      // The size field says 3 while four bytes follow, because RIFF chunks start at even offsets
      // and the pad byte is not counted. A decoder that skips exactly 3 bytes would look for the
      // next chunk one byte too early and miss "fmt ".
      Put32(body, 3);
      body.insert(body.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    if (withFormat) {
      Id(body, "fmt ");
      Put32(body, 16);
      Put16(body, format);
      Put16(body, channels);
      Put32(body, rate);
      // Bytes per second, then bytes per frame in the next field. Multiplying before dividing
      // keeps the result whole: stereo 16-bit at 44100 gives 44100 * 2 * 16 / 8 = 176400, and 4
      // bytes a frame.
      Put32(body, rate * channels * bits / 8);
      Put16(body, static_cast<std::uint32_t>(channels * bits / 8));
      Put16(body, bits);
    }
    if (withData) {
      Id(body, "data");
      // Only the number in the header can lie; the bytes appended are always the real ones. That
      // is how a file that ends too early is made.
      Put32(body, claimedDataSize ? claimedDataSize : static_cast<std::uint32_t>(data.size()));
      body.insert(body.end(), data.begin(), data.end());
    }
    Bytes file;
    Id(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
  }
  static Bytes Samples16(const std::vector<std::int16_t>& samples) {
    Bytes out;
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
  }
};

// The path is just a label here: the bytes come from memory, and the tests expect this name back
// in `clip.file` or `error.file`.
bool Decode(const Bytes& bytes, AudioClip& clip, ContentError& error) {
  return WavDecoder("sounds/test.wav").Decode(bytes, clip, error);
}

// ---- WAV

TEST(AudioClipWav, SixteenBitStereoAtTheEngineRateIsTakenAsItIs) {
  Wav wav;
  wav.channels = 2;
  // Six values over two channels make three frames, which is why `frames()` is 3 while `samples`
  // has 6 entries. Both ends of the 16-bit range are included, so scaling or clipping on the way
  // through would show.
  wav.data = Wav::Samples16({100, -100, 32767, -32768, 0, 5});
  wav.extraChunkFirst = true;
  AudioClip clip;
  ContentError error;
  ASSERT_TRUE(Decode(wav.Build(), clip, error)) << error.Text();
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.frames(), 3u);
  EXPECT_THAT(clip.samples, ::testing::ElementsAre(100, -100, 32767, -32768, 0, 5));
  EXPECT_DOUBLE_EQ(clip.length(), 3.0 / kRate);
  EXPECT_EQ(clip.file, "sounds/test.wav");
}

TEST(AudioClipWav, EightBitIsUnsignedAroundTheMiddle) {
  Wav wav;
  wav.bits = 8;
  // Eight-bit WAV samples are unsigned with silence at 128, and the decoder widens them as (value
  // - 128) * 256. So 255 becomes 32512, 0 becomes -32768 and 129 becomes 256.
  wav.data = {128, 255, 0, 129};
  AudioClip clip;
  ContentError error;
  ASSERT_TRUE(Decode(wav.Build(), clip, error)) << error.Text();
  EXPECT_THAT(clip.samples, ::testing::ElementsAre(0, 127 * 256, -128 * 256, 256));
}

TEST(AudioClipWav, AnotherRateIsResampledToTheEngineRateKeepingTheDuration) {
  Wav wav;
  // Half the engine's rate and kRate / 2 samples make exactly one second, so the output must have
  // kRate frames. Output frame i lies at input position i / 2: frame 1 falls at 0.5, between 0 and
  // 1000, and linear interpolation gives 500.
  wav.rate = kRate / 2;
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < kRate / 2; ++i) ramp.push_back(static_cast<std::int16_t>(i % 2 == 0 ? 0 : 1000));
  wav.data = Wav::Samples16(ramp);
  AudioClip clip;
  ContentError error;
  ASSERT_TRUE(Decode(wav.Build(), clip, error)) << error.Text();
  EXPECT_EQ(clip.frames(), static_cast<std::size_t>(kRate));
  EXPECT_NEAR(clip.length(), 1.0, 1e-9);
  // Every second output frame falls halfway between two input frames.
  EXPECT_EQ(clip.samples[0], 0);
  EXPECT_EQ(clip.samples[1], 500);
  EXPECT_EQ(clip.samples[2], 1000);
}

struct WavFault {
  const char* name;
  // Changes the valid file in place before it is built. A plain function pointer is enough because
  // the lambdas in the table capture nothing.
  void (*bend)(Wav&);
  // A part of the expected message, not the whole text, so the wording around it may change.
  const char* message;
};

class AudioClipWavFault : public ::testing::TestWithParam<WavFault> {};

TEST_P(AudioClipWavFault, IsRefusedWithTheFileAndTheReason) {
  Wav wav;
  wav.data = Wav::Samples16({1, 2, 3, 4});
  GetParam().bend(wav);
  AudioClip clip;
  // A sentinel: a refused file must leave the caller's clip name as it was, which the last check
  // confirms.
  clip.file = "untouched";
  ContentError error;
  // `Wav` always writes the RIFF header, so this one case replaces the bytes altogether. It is
  // picked by its name in the table; under another name it would build a valid file and the test
  // would fail.
  Bytes bytes =
      std::string(GetParam().name) == "NotRiff" ? Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0} : wav.Build();
  EXPECT_FALSE(Decode(bytes, clip, error));
  EXPECT_EQ(error.file, "sounds/test.wav");
  EXPECT_THAT(error.message, HasSubstr(GetParam().message));
  EXPECT_EQ(clip.file, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AudioClipWavFault,
    ::testing::Values(WavFault{"NotRiff", [](Wav&) {}, "not a WAV file"},
                      WavFault{"Float", [](Wav& w) { w.format = 3; }, "IEEE float data is not supported"},
                      WavFault{"Adpcm", [](Wav& w) { w.format = 2; }, "ADPCM data is not supported"},
                      WavFault{"TwentyFourBits", [](Wav& w) { w.bits = 24; }, "24-bit samples are not supported"},
                      WavFault{"SixChannels", [](Wav& w) { w.channels = 6; }, "6 channels are not supported"},
                      WavFault{"RateZero", [](Wav& w) { w.rate = 0; }, "sample rate is 0"},
                      WavFault{"NoFormat", [](Wav& w) { w.withFormat = false; }, "no \"fmt \" chunk"},
                      WavFault{"NoData", [](Wav& w) { w.withData = false; }, "no \"data\" chunk"},
                      WavFault{"CutShort", [](Wav& w) { w.claimedDataSize = 4000; }, "cut short (8 of 4000 bytes)"},
                      WavFault{"TooLong",
                               [](Wav& w) {
                                 // One sample a second and one byte a sample turn 700 bytes into
                                 // 700 seconds, which passes the limit of 600 without building a
                                 // huge file.
                                 w.rate = 1;
                                 w.bits = 8;
                                 w.data.assign(700, 128);
                               },
                               "clips are at most 600"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- synthesised sounds

bool Synth(const std::string& text, AudioClip& clip, ContentError& error) {
  // `parse` throws on malformed JSON, so the text must be well-formed. The refusals tested here
  // concern what the JSON says, not its syntax.
  return SoundSynthesizer("sounds/test.json").Build(nlohmann::json::parse(text), clip, error);
}

TEST(AudioClipSynth, NoteNamesGiveEqualTemperedPitches) {
  EXPECT_DOUBLE_EQ(SoundSynthesizer::NoteFrequency("A4"), 440.0);
  EXPECT_DOUBLE_EQ(SoundSynthesizer::NoteFrequency("A5"), 880.0);
  EXPECT_NEAR(SoundSynthesizer::NoteFrequency("C4"), 261.6256, 1e-3);
  EXPECT_DOUBLE_EQ(SoundSynthesizer::NoteFrequency("C#5"), SoundSynthesizer::NoteFrequency("Db5"));
  // The minus sign belongs to the octave. C-1 lies five octaves below C4, and 261.6256 / 32 =
  // 8.1758.
  EXPECT_NEAR(SoundSynthesizer::NoteFrequency("C-1"), 8.1758, 1e-3);
  // A frequency of 0 is the answer for a name that is not a note. The list covers an unknown
  // letter, a missing or two-digit octave, a lone accidental or minus sign, a missing letter and
  // the empty name.
  for (const char* bad : {"H4", "A", "A10", "A#", "4", "", "Ax4", "A-"})
    EXPECT_EQ(SoundSynthesizer::NoteFrequency(bad), 0) << bad;
}

TEST(AudioClipSynth, ATonesLengthAndPitchShowInItsSamples) {
  AudioClip clip;
  ContentError error;
  // 100 Hz square, no envelope: 441 samples a period, the first half high.
  ASSERT_TRUE(Synth(R"({"volume": 0.5, "tones": [{"wave": "square", "frequency": 100, "duration": 0.5,
                         "envelope": {"attack": 0, "release": 0}}]})",
                    clip, error))
      << error.Text();
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(clip.frames(), static_cast<std::size_t>(kRate / 2));
  // Half of 32767 is 16383.5, which becomes 16384 in the high half and -16384 in the low half. The
  // high half ends at sample 220.5, so 10 is high and 230 is low; 441 + 10 repeats the first check
  // one period later.
  EXPECT_EQ(clip.samples[10], 16384);  // half of full scale
  EXPECT_EQ(clip.samples[230], -16384);
  EXPECT_EQ(clip.samples[441 + 10], 16384);
  EXPECT_EQ(clip.file, "sounds/test.json");
}

TEST(AudioClipSynth, EnvelopeRampsInAndOutAndDurationCutsOrPads) {
  AudioClip clip;
  ContentError error;
  ASSERT_TRUE(Synth(R"({"duration": 1.5, "tones": [{"wave": "square", "frequency": 100, "duration": 1,
                         "envelope": {"attack": 0.1, "release": 0.1}}]})",
                    clip, error))
      << error.Text();
  EXPECT_EQ(clip.frames(), static_cast<std::size_t>(kRate * 3 / 2));
  // Sample 2205 is 0.05 s into an attack of 0.1 s and starts the sixth period, so the wave is high
  // and its level is the envelope's, about one half. The mirrored check 0.05 s before the tone's
  // end takes the absolute value, which makes it independent of the wave's sign.
  EXPECT_NEAR(clip.samples[kRate / 20] / 32767.0, 0.5, 0.01) << "halfway through the attack";
  EXPECT_EQ(clip.samples[kRate / 5 + 10], 32767);
  EXPECT_NEAR(std::abs(clip.samples[kRate - kRate / 20]) / 32767.0, 0.5, 0.01) << "halfway through the release";
  EXPECT_EQ(clip.samples[kRate + 100], 0) << "after the tone, silence up to the duration";

  // The same clip object is built again, from 66150 frames down to 11025. A build therefore has to
  // replace the earlier samples rather than add to them.
  ASSERT_TRUE(Synth(R"({"duration": 0.25, "tones": [{"frequency": "A4", "duration": 1}]})", clip, error));
  EXPECT_EQ(clip.frames(), static_cast<std::size_t>(kRate / 4));
}

TEST(AudioClipSynth, MelodiesPlaceNotesOnTheBeatAndNoiseIsRepeatable) {
  AudioClip melody;
  ContentError error;
  ASSERT_TRUE(
      Synth(R"({"melodies": [{"beat": 0.25, "start": 0.5, "notes": ["C5", "-:2", "C4+E4+G4:0.5"]}]})", melody, error))
      << error.Text();
  // 0.5 s lead-in, one beat, two beats of rest, half a beat of chord.
  EXPECT_NEAR(melody.length(), 0.5 + 0.25 * 3.5, 1e-4);
  // Takes the highest absolute sample in a stretch given in seconds. A peak is used because a
  // single sample of a pitched wave may happen to lie at a zero crossing.
  auto loudest = [&](double from, double to) {
    int peak = 0;
    for (auto i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate); ++i)
      peak = std::max(peak, std::abs(static_cast<int>(melody.samples[i])));
    return peak;
  };
  // The notes occupy 0.5 to 0.75 s, the rest 0.75 to 1.25 s and the chord 1.25 to 1.375 s. Most
  // windows stay a little inside these bounds, so fades and rounding at the edges do not affect
  // the result.
  EXPECT_EQ(loudest(0, 0.5), 0);
  EXPECT_GT(loudest(0.55, 0.7), 20000);
  EXPECT_EQ(loudest(0.76, 1.24), 0);
  EXPECT_GT(loudest(1.26, 1.36), 10000);

  AudioClip drums;
  ASSERT_TRUE(Synth(R"({"melodies": [{"wave": "noise", "beat": 0.1, "notes": ["x", "-:3", "x:2"]}]})", drums, error))
      << error.Text();
  // Beats of 0.1 s put the first hit at 0 to 0.1 s, the rest at 0.1 to 0.4 s and the long hit at
  // 0.4 to 0.6 s. The three samples below lie inside those stretches. Testing a single noise
  // sample for non-zero works because the noise is the same on every run.
  EXPECT_NEAR(drums.length(), 0.6, 1e-4);
  EXPECT_NE(drums.samples[static_cast<std::size_t>(0.05 * kRate)], 0);
  EXPECT_EQ(drums.samples[static_cast<std::size_t>(0.25 * kRate)], 0);
  EXPECT_NE(drums.samples[static_cast<std::size_t>(0.45 * kRate)], 0);

  AudioClip a, b;
  const char* noise =
      R"({"tones": [{"wave": "noise", "duration": 0.1}, {"frequency": 300, "to": 100, "duration": 0.1}]})";
  ASSERT_TRUE(Synth(noise, a, error)) << error.Text();
  ASSERT_TRUE(Synth(noise, b, error));
  // Two builds of one text must agree sample for sample, so noise may not draw on a clock or on
  // random state left by the previous build. The asset test further down relies on the same
  // property.
  EXPECT_EQ(a.samples, b.samples);
}

struct SynthFault {
  const char* name;
  const char* json;
  // The JSON pointer to the value at fault, empty for the root. A missing key has no place of its
  // own, so the pointer then names the object that lacks it, such as "/tones/0" for a tone without
  // a duration.
  const char* pointer;
  const char* message;
};

class AudioClipSynthFault : public ::testing::TestWithParam<SynthFault> {};

TEST_P(AudioClipSynthFault, IsRefusedAtItsPointer) {
  AudioClip clip;
  ContentError error;
  EXPECT_FALSE(Synth(GetParam().json, clip, error));
  EXPECT_EQ(error.file, "sounds/test.json");
  EXPECT_EQ(error.pointer, GetParam().pointer);
  EXPECT_THAT(error.message, HasSubstr(GetParam().message));
}

// The voice limit counts pitches times seconds. In "TooManyVoiceSeconds" the first tone uses 4 *
// 600 = 2400, exactly the limit, and is accepted; the second adds one more and is named in the
// error. The melody takes 5 * 290 = 1450, then 4 * 290 = 1160 more, 2610 in total, so its second
// note is refused. "UnknownKey" also has no tones, which shows that unknown keys are reported
// before an empty sound is.
INSTANTIATE_TEST_SUITE_P(
    Faults, AudioClipSynthFault,
    ::testing::Values(
        SynthFault{"NotAnObject", "[1]", "", "expected a sound object"},
        SynthFault{"Nothing", "{}", "", "needs \"tones\" or \"melodies\""},
        SynthFault{"UnknownKey", R"({"tones": [], "pitch": 3})", "/pitch", "unknown key"},
        SynthFault{"Empty", R"({"tones": []})", "", "would last 0 seconds"},
        SynthFault{"NoDuration", R"({"tones": [{"frequency": 440}]})", "/tones/0", "needs a \"duration\""},
        SynthFault{"ZeroDuration", R"({"tones": [{"frequency": 440, "duration": 0}]})", "/tones/0/duration", "above 0"},
        SynthFault{"NoFrequency", R"({"tones": [{"duration": 1}]})", "/tones/0", "needs a \"frequency\""},
        SynthFault{"BadNote", R"({"tones": [{"frequency": ["C4", "H4"], "duration": 1}]})", "/tones/0/frequency/1",
                   "'H4' is not a note name"},
        SynthFault{"Ultrasound", R"({"tones": [{"frequency": 30000, "duration": 1}]})", "/tones/0/frequency",
                   "at most 20000 Hz"},
        SynthFault{"UnknownWave", R"({"tones": [{"wave": "organ", "frequency": 1, "duration": 1}]})", "/tones/0/wave",
                   "expected one of sine"},
        SynthFault{"PitchedNoise", R"({"tones": [{"wave": "noise", "frequency": 1, "duration": 1}]})", "/tones/0",
                   "noise has no"},
        SynthFault{"LoudVolume", R"({"volume": 2, "tones": [{"frequency": 1, "duration": 1}]})", "/volume",
                   "from 0 to 1"},
        SynthFault{"BadSustain", R"({"tones": [{"frequency": 1, "duration": 1, "envelope": {"sustain": -1}}]})",
                   "/tones/0/envelope/sustain", "from 0 to 1"},
        SynthFault{"TooLong", R"({"tones": [{"frequency": 1, "duration": 601}]})", "/tones/0/duration",
                   "at most 600 seconds"},
        SynthFault{"BadBeats", R"({"melodies": [{"beat": 0.5, "notes": ["C4:x"]}]})", "/melodies/0/notes/0",
                   "beats after ':'"},
        SynthFault{"BadChordNote", R"({"melodies": [{"beat": 0.5, "notes": ["C4+Q4"]}]})", "/melodies/0/notes/0",
                   "is not a note"},
        SynthFault{"NoBeat", R"({"melodies": [{"notes": ["C4"]}]})", "/melodies/0", "needs a \"beat\""},
        SynthFault{"NoNotes", R"({"melodies": [{"beat": 1, "notes": []}]})", "/melodies/0/notes", "at least one note"},
        SynthFault{"PitchInANoiseMelody", R"({"melodies": [{"wave": "noise", "beat": 1, "notes": ["x", "C4"]}]})",
                   "/melodies/0/notes/1", "'C4' is not a hit"},
        SynthFault{"HitInAPitchedMelody", R"({"melodies": [{"beat": 1, "notes": ["x"]}]})", "/melodies/0/notes/0",
                   "is not a note"},
        // What a sound may ask for is bounded, so that rendering it takes seconds at most.
        SynthFault{"ChordOfSeventeen",
                   R"({"tones": [{"frequency": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17], "duration": 1}]})",
                   "/tones/0/frequency", "at most 16 pitches"},
        SynthFault{"MelodyChordOfSeventeen",
                   R"({"melodies": [{"beat": 1, "notes": ["C1+D1+E1+F1+G1+A1+B1+C2+D2+E2+F2+G2+A2+B2+C3+D3+E3"]}]})",
                   "/melodies/0/notes/0", "at most 16 pitches"},
        SynthFault{"TooManyVoiceSeconds",
                   R"({"tones": [{"frequency": [1,2,3,4], "duration": 600}, {"frequency": 5, "duration": 1}]})",
                   "/tones/1", "more than 2400 voice-seconds"},
        // 580 seconds long, within the length a sound may have: only its voices are too many.
        SynthFault{"TooManyVoiceSecondsInAMelody",
                   R"({"melodies": [{"beat": 290, "notes": ["C4+E4+G4+B4+D5:1", "C4+E4+G4+B4:1"]}]})",
                   "/melodies/0/notes/1", "more than 2400 voice-seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- assets

class AudioClipAssets : public ::testing::Test {
 protected:
  AudioClipAssets() {
    // Clears what an earlier run with the same process id may have left behind before making the
    // folder. `assets` has already been constructed with the path by then, since members are
    // initialised before this body runs.
    fs::remove_all(folder);
    fs::create_directories(folder / "sounds");
  }
  ~AudioClipAssets() override { fs::remove_all(folder); }
  void Write(const std::string& file, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the test calls `Load`.
    std::ofstream(folder / file, std::ios::binary) << text;
  }
  void Write(const std::string& file, const Bytes& bytes) {
    std::ofstream(folder / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The process id keeps test processes running in parallel out of one another's folders. This
  // member must stay above `assets`, which is initialised from it.
  fs::path folder = fs::temp_directory_path() / ("checkpoint-audio-assets-" + std::to_string(::getpid()));
  AudioAssets assets{folder};
};

TEST_F(AudioClipAssets, LoadsBothKindsByExtensionAndCachesThem) {
  Write("sounds/beep.json", R"({"tones": [{"frequency": "A5", "duration": 0.1}]})");
  Wav wav;
  wav.data = Wav::Samples16({7, 8});
  Write("sounds/tick.wav", wav.Build());
  ContentError error;
  auto beep = assets.Load("sounds/beep.json", error);
  ASSERT_TRUE(beep) << error.Text();
  EXPECT_NEAR(beep->length(), 0.1, 1e-4);
  // Comparing addresses rather than contents shows that the second call returned the cached clip
  // and did not build an equal one.
  EXPECT_EQ(assets.Load("sounds/beep.json", error).get(), beep.get());
  auto tick = assets.Load("sounds/tick.wav", error);
  ASSERT_TRUE(tick) << error.Text();
  EXPECT_EQ(tick->frames(), 2u);

  // A synthesised clip knows its length at once and has its samples once it is ready.
  Write("sounds/long.json", R"({"duration": 30, "tones": [{"frequency": [220, 330, 440], "duration": 30}]})");
  auto longer = assets.Load("sounds/long.json", error);
  ASSERT_TRUE(longer) << error.Text();
  EXPECT_EQ(longer->frames(), 30u * AudioClip::kSampleRate);
  // The samples may still be in the making on another thread, so nothing here reads them before
  // this wait. The frame count can be checked earlier because it follows from the duration.
  longer->WaitUntilReady();
  EXPECT_TRUE(longer->ready());
  EXPECT_EQ(longer->samples.size(), 30u * AudioClip::kSampleRate);
  AudioClip direct;
  ASSERT_TRUE(SoundSynthesizer("sounds/long.json")
                  .Build(nlohmann::json::parse(
                             R"({"duration": 30, "tones": [{"frequency": [220, 330, 440], "duration": 30}]})"),
                         direct, error));
  EXPECT_EQ(longer->samples, direct.samples) << "rendered off the game thread, the same samples";

  auto added = std::make_shared<AudioClip>(AudioClip::Silence("made", 2.0));
  assets.Add("sounds/beep.json", added);
  // `Add` wins over the clip already cached for that path. `beep` still holds the old clip, so the
  // new one cannot have been given the same address by chance.
  EXPECT_EQ(assets.Load("sounds/beep.json", error).get(), added.get());
}

TEST_F(AudioClipAssets, ABrokenOrMissingFileIsAnErrorThatIsNotCached) {
  Write("sounds/bad.json", R"({"tones": [{"frequency": 440}]})");
  Write("sounds/bad.wav", std::string("not a wav at all"));
  Write("sounds/noise.mp3", std::string("ID3"));
  struct Case {
    const char* path;
    const char* message;
  };
  // The bad files and the mp3 exist on disk, so they are refused for their content or extension
  // and not for being absent. The path that climbs out of the folder and the empty path must be
  // refused for their form, which the message tells apart from a missing file.
  for (const Case& c : {Case{"sounds/missing.json", "no such file"}, Case{"sounds/bad.json", "needs a \"duration\""},
                        Case{"sounds/bad.wav", "not a WAV file"}, Case{"sounds/noise.mp3", "(.json) or a WAV file"},
                        Case{"../sounds/x.wav", "relative to the content folder"}, Case{"", "relative"}}) {
    ContentError error;
    EXPECT_EQ(assets.Load(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error.file, c.path);
    EXPECT_THAT(error.message, HasSubstr(c.message)) << c.path;
  }
  // Writing a good file over one that has just failed shows that the failure itself was not
  // remembered.
  Write("sounds/bad.json", R"({"tones": [{"frequency": 440, "duration": 0.2}]})");
  ContentError error;
  EXPECT_TRUE(assets.Load("sounds/bad.json", error)) << "a fixed file loads on the next try";
}

// Every sound the game ships loads.
TEST(AudioClipContent, EveryShippedSoundLoads) {
  const fs::path content = fs::path(CHECKPOINT_SOURCE_DIR) / "content";
  AudioAssets assets(content);
  int count = 0;
  // Whatever lies directly in the folder is taken for a sound, so a subfolder or a text file put
  // there would fail this test. Subfolders are not searched.
  for (const auto& entry : fs::directory_iterator(content / "sounds")) {
    std::string path = "sounds/" + entry.path().filename().string();
    ContentError error;
    auto clip = assets.Load(path, error);
    EXPECT_TRUE(clip) << error.Text();
    if (clip) {
      EXPECT_GT(clip->length(), 0.0) << path;
    }
    ++count;
  }
  // Without this check, an empty folder would let the test pass without having loaded anything.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace engine
