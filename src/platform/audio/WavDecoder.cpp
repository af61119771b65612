/*
 * Decodes in two passes over a byte buffer. The first walks the RIFF chunks and only remembers
 * where the format and sample data lie, so the two may come in either order. The second checks the
 * format fields, then turns frames into 16-bit samples, copying them one for one or interpolating
 * when the rate differs. The result grows in a local clip that replaces the caller's only at the
 * end, which keeps every failure free of side effects.
 */
#include "platform/audio/WavDecoder.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV fields are little-endian. Putting them together byte by byte gives the same value on any
// host and needs no alignment of p.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  // Each byte is widened before the shift, since a top byte of 128 or more shifted by 24 would not
  // fit a signed int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, so the trailing space in "fmt " is part of the id.
bool Is(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

std::string FormatName(std::uint16_t tag) {
  switch (tag) {
    case 2: return "ADPCM";
    case 3: return "IEEE float";
    case 6: return "A-law";
    case 7: return "mu-law";
    case 0x55: return "MP3";
    default: return "format tag " + std::to_string(tag);
  }
}

}  // namespace

bool WavDecoder::Fail(ContentError& error, std::string message) const {
  error = ContentError{file_, "", std::move(message)};
  return false;
}

bool WavDecoder::Decode(const std::vector<std::uint8_t>& bytes, AudioClip& out, ContentError& error) const {
  const std::uint8_t* data = bytes.data();
  const std::size_t size = bytes.size();
  if (size < 12 || !Is(data, "RIFF") || !Is(data + 8, "WAVE"))
    return Fail(error, "not a WAV file (it does not start with a RIFF/WAVE header)");

  const std::uint8_t* format = nullptr;
  std::uint32_t formatSize = 0;
  const std::uint8_t* pcm = nullptr;
  std::uint32_t pcmSize = 0;
  // The loop condition guarantees a whole 8-byte chunk header, so the subtraction for `available`
  // cannot wrap below zero. If an id occurs twice, the later chunk wins.
  for (std::size_t at = 12; at + 8 <= size;) {
    const std::uint8_t* chunk = data + at;
    std::uint32_t chunkSize = U32(chunk + 4);
    std::size_t available = size - at - 8;
    if (Is(chunk, "data")) {
      // Some writers leave a short last data chunk; the frames that are there still play, but a
      // chunk that claims far more than the file holds is a file cut short.
      if (chunkSize > available)
        return Fail(error, "the data chunk is cut short (" + std::to_string(available) + " of " +
                               std::to_string(chunkSize) + " bytes)");
      pcm = chunk + 8;
      pcmSize = chunkSize;
    } else if (Is(chunk, "fmt ")) {
      if (chunkSize > available) return Fail(error, "the \"fmt \" chunk runs past the end of the file");
      format = chunk + 8;
      formatSize = chunkSize;
    }
    if (chunkSize > available) break;  // an unknown trailing chunk cut short: what came before is enough
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
    // advances by 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
  }
  if (!format) return Fail(error, "no \"fmt \" chunk: the sample format is unknown");
  if (formatSize < 16) return Fail(error, "the \"fmt \" chunk is too short");

  std::uint16_t tag = U16(format);
  // The sub-format sits at bytes 24 and 25, hence the minimum of 26. A shorter extensible chunk
  // keeps its tag and is refused below.
  if (tag == kFormatExtensible && formatSize >= 26) tag = U16(format + 24);  // the sub-format's first two bytes
  const std::uint16_t channels = U16(format + 2);
  const std::uint32_t rate = U32(format + 4);
  const std::uint16_t bits = U16(format + 14);
  if (tag != kFormatPcm)
    return Fail(error, FormatName(tag) + " data is not supported: only 8- or 16-bit PCM WAV files are");
  if (bits != 8 && bits != 16)
    return Fail(error, std::to_string(bits) + "-bit samples are not supported: only 8- or 16-bit PCM");
  if (channels != 1 && channels != 2)
    return Fail(error, std::to_string(channels) + " channels are not supported: only mono or stereo");
  if (rate == 0) return Fail(error, "the sample rate is 0");
  if (!pcm) return Fail(error, "no \"data\" chunk: the file holds no sound");

  const std::size_t bytesPerFrame = static_cast<std::size_t>(channels) * (bits / 8);
  // The checks above leave 1, 2 or 4 bytes per frame, so this never divides by zero. A trailing
  // partial frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
  const std::size_t inFrames = pcmSize / bytesPerFrame;
  const double seconds = static_cast<double>(inFrames) / rate;
  if (seconds > kMaxSeconds)
    return Fail(error, "the sound lasts " + std::to_string(static_cast<long long>(seconds)) +
                           " seconds; clips are at most " + std::to_string(static_cast<int>(kMaxSeconds)));

  auto sampleAt = [&](std::size_t frame, int channel) -> std::int16_t {
    const std::uint8_t* p = pcm + frame * bytesPerFrame + static_cast<std::size_t>(channel) * (bits / 8);
    // Unsigned 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    if (bits == 8) return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
    return static_cast<std::int16_t>(U16(p));
  };

  AudioClip clip;
  clip.file = file_;
  clip.channels = channels;
  if (rate == static_cast<std::uint32_t>(AudioClip::kSampleRate)) {
    clip.samples.resize(inFrames * channels);
    for (std::size_t f = 0; f < inFrames; ++f)
      for (int c = 0; c < channels; ++c) clip.samples[f * channels + static_cast<std::size_t>(c)] = sampleAt(f, c);
  } else if (inFrames > 0) {
    // Linear interpolation between neighbouring source frames.
    const auto outFrames = static_cast<std::size_t>(std::llround(seconds * AudioClip::kSampleRate));
    clip.samples.resize(outFrames * channels);
    // Source frames per output frame. At half the clip rate the step is 0.5, so output frame 3
    // reads position 1.5, the mean of source frames 1 and 2.
    const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
    for (std::size_t f = 0; f < outFrames; ++f) {
      double source = static_cast<double>(f) * step;
      auto i = static_cast<std::size_t>(source);
      // Rounding the frame count up can put the position past the end. Then i and next are both
      // the last frame, and the weights still add up to 1, so that frame is repeated whatever t
      // is.
      if (i >= inFrames) i = inFrames - 1;
      std::size_t next = i + 1 < inFrames ? i + 1 : i;
      double t = source - static_cast<double>(i);
      for (int c = 0; c < channels; ++c) {
        double v = sampleAt(i, c) * (1.0 - t) + sampleAt(next, c) * t;
        clip.samples[f * channels + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(std::lround(v));
      }
    }
  }
  out = std::move(clip);
  error = {};
  return true;
}

}  // namespace engine
