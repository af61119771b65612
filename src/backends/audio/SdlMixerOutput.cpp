#include "backends/audio/SdlMixerOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"

namespace backends {

namespace {
constexpr int kChannelsAtStart = 32;
constexpr int kChunkFrames = 1024;  // device buffer: about 23 ms at 44.1 kHz
}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts to the device, so chunks stay in the clips' format.
  if (Mix_OpenAudioDevice(engine::AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    // Balances the SDL_InitSubSystem above, since no object exists yet whose destructor would do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannelsAtStart);
  auto output = std::unique_ptr<SdlMixerOutput>(new SdlMixerOutput());
  output->open_ = true;
  return output;
}

// Channels are halted and chunks freed before the device closes; the sample buffers go last, when
// voices_ is destroyed after this body.
SdlMixerOutput::~SdlMixerOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [id, voice] : voices_)
    if (voice.chunk) Mix_FreeChunk(voice.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Projects the direction to the source on the listener's own x axis. With blend 1, a source
// straight to the right has side 1 and gives gains (0, 1); with blend 0.5 it gives (0.5, 1). A
// source at the listener has no direction and is heard equally on both sides.
glm::vec2 SdlMixerOutput::Pan(float spatialBlend, const glm::vec3& position, const glm::vec3& listener,
                              const glm::quat& rotation) {
  float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  glm::vec3 towards = position - listener;
  float length = glm::length(towards);
  float side = length > 1e-5f ? glm::dot(rotation * glm::vec3(1, 0, 0), towards / length) : 0.0f;  // +1 right
  return {1.0f - blend * std::max(side, 0.0f), 1.0f - blend * std::max(-side, 0.0f)};
}

// The mixer takes whole numbers: volume 0.5 becomes 64 of 128, and a gain of 0.5 becomes 128 of
// 255. A voice without a channel just keeps its values; Play applies them once it has one.
void SdlMixerOutput::Apply(const Voice& voice) const {
  if (voice.channel < 0) return;
  Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  glm::vec2 gains = Pan(voice.spatialBlend, voice.position, listenerPosition_, listenerRotation_);
  Mix_SetPanning(voice.channel, static_cast<Uint8>(std::lround(gains.x * 255)),
                 static_cast<Uint8>(std::lround(gains.y * 255)));
}

void SdlMixerOutput::Play(Voice& voice, std::size_t fromFrame) {
  const engine::AudioClip& clip = *voice.clip;
  const std::size_t frames = clip.frames();
  voice.fromFrame = frames ? fromFrame % frames : 0;
  // A looping voice plays the clip turned round to start at its offset, over and over, which is
  // the clip looped from there; one that does not loop plays from the offset to the end.
  const std::size_t length = voice.loop ? frames : frames - voice.fromFrame;
  voice.stereo.resize(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    std::size_t f = (voice.fromFrame + i) % frames;
    std::int16_t left = clip.samples[f * static_cast<std::size_t>(clip.channels)];
    voice.stereo[i * 2] = left;
    voice.stereo[i * 2 + 1] = clip.channels > 1 ? clip.samples[f * 2 + 1] : left;
  }
  if (voice.chunk) Mix_FreeChunk(voice.chunk);
  voice.chunk = nullptr;
  voice.channel = -1;
  if (voice.stereo.empty()) return;
  voice.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(voice.stereo.data()),
                                  static_cast<Uint32>(voice.stereo.size() * sizeof(std::int16_t)));
  if (!voice.chunk) return;
  const int loops = voice.loop ? -1 : 0;
  // The channel's volume and panning are set before it starts: the mixer's thread may mix the
  // first chunk the moment it plays, and would play it at full volume in both ears.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {  // every channel busy: make room
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_GroupAvailable(-1);
  }
  voice.channel = channel;
  Apply(voice);
  if (channel >= 0) channel = Mix_PlayChannel(channel, voice.chunk, loops);
  if (channel < 0) {
    voice.channel = -1;
    engine::Log::Warning("audio: a voice of '" + clip.file + "' does not play: " + Mix_GetError());
    return;
  }
  if (paused_) Mix_Pause(channel);
  voice.startedAt = SDL_GetTicks64();
}

// The mixer hands a finished voice's channel to the next one that needs it, so a busy channel is
// ours only if it still carries our chunk.
bool SdlMixerOutput::Playing(const Voice& voice) {
  return voice.channel >= 0 && Mix_Playing(voice.channel) && Mix_GetChunk(voice.channel) == voice.chunk;
}

void SdlMixerOutput::Halt(Voice& voice) {
  // The channel may already carry another voice if this one ended by itself: stop only our chunk.
  if (Playing(voice)) Mix_HaltChannel(voice.channel);
  voice.channel = -1;
}

void SdlMixerOutput::StartVoice(engine::VoiceId id, const engine::VoiceStart& start) {
  if (!start.clip) return;
  StopVoice(id);
  Voice& voice = voices_[id];
  voice.clip = start.clip;
  voice.volume = start.volume;
  voice.loop = start.loop;
  voice.spatialBlend = start.spatialBlend;
  voice.position = start.position;
  auto offset = static_cast<std::size_t>(std::max(0.0, start.offset) * engine::AudioClip::kSampleRate);
  if (!voice.clip->ready()) {
    // Heard from where it has got to once its samples are there (EndFrame).
    voice.waiting = true;
    voice.fromFrame = offset;
    voice.startedAt = SDL_GetTicks64();
    return;
  }
  Play(voice, offset);
}

std::size_t SdlMixerOutput::FramesSince(std::uint64_t ticks) {
  return static_cast<std::size_t>((SDL_GetTicks64() - ticks) * engine::AudioClip::kSampleRate / 1000);
}

void SdlMixerOutput::EndFrame() {
  for (auto& [id, voice] : voices_) {
    if (!voice.waiting || !voice.clip->ready()) continue;
    voice.waiting = false;
    const std::size_t at = voice.fromFrame + FramesSince(voice.startedAt);
    if (!voice.loop && at >= voice.clip->frames()) continue;  // over already: the audio system stops it
    Play(voice, at);
  }
}

void SdlMixerOutput::StopVoice(engine::VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Halt(it->second);
  if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
  voices_.erase(it);
}

void SdlMixerOutput::SetVoiceVolume(engine::VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  Apply(it->second);
}

void SdlMixerOutput::SetVoicePosition(engine::VoiceId id, const glm::vec3& position) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.position = position;
  Apply(it->second);
}

void SdlMixerOutput::SetVoiceLoop(engine::VoiceId id, bool loop) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.loop == loop) return;
  Voice& voice = it->second;
  // A mixer channel keeps the loop count it started with: start again from where the voice is.
  const bool playing = Playing(voice);
  voice.loop = loop;
  if (!playing) return;  // over already: the audio system stops it
  auto played = FramesSince(voice.startedAt);
  Halt(voice);
  Play(voice, voice.fromFrame + played);
}

void SdlMixerOutput::SetListener(const glm::vec3& position, const glm::quat& rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  // Flat voices have the same gains wherever the listener is, so they are skipped.
  for (const auto& [id, voice] : voices_)
    if (voice.spatialBlend > 0) Apply(voice);
}

int SdlMixerOutput::playingVoices() const {
  int n = 0;
  for (const auto& [id, voice] : voices_) n += Playing(voice) ? 1 : 0;
  return n;
}

int SdlMixerOutput::ChannelOf(engine::VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? -1 : it->second.channel;
}

void SdlMixerOutput::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace backends
