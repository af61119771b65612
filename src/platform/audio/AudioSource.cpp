/*
 * Turns play requests into voices on the audio output and keeps their clock. Play and PlayOneShot
 * load a clip, then StartVoice takes a fresh id, records what it sends and has the AudioSystem
 * track the source. From then on the system's late frame calls Advance, which moves each voice's
 * time, ends or wraps it, and sends only values that differ from the last ones sent. The playback
 * state lives in the voices here, so it is kept even when the output does nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
// NaN is handled first because std::clamp would pass it through, and a NaN volume never equals the
// last one sent, so Advance would send it again every frame.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

std::string AudioSource::Describe() const { return "AudioSource on '" + sceneObject().Path() + "'"; }

void AudioSource::SetClip(std::string path) {
  if (path == clip_.get()) return;
  StopVoice(main_);
  clip_.Store(std::move(path));
}

void AudioSource::SetVolume(float volume) { volume_.Store(Clamp01(volume)); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_.Store(Clamp01(blend)); }

// The scale is bounded only from below: source volume 0.5, scale 3 and listener volume 1 give 1.5,
// while a scale of -2 gives 0.
float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0.0f;
  return volume() * std::max(0.0f, scale) * AudioListener::volume(engine());
}

float AudioSource::effectiveVolume() const { return EffectiveVolume(1.0f); }

std::vector<std::string> AudioSource::oneShotClips() const {
  std::vector<std::string> out;
  for (const Voice& v : oneShots_) out.push_back(v.path);
  return out;
}

AudioSystem* AudioSource::System() {
  AudioSystem* system = AudioSystem::Of(engine());
  if (!system && !warnedNoSystem_) {
    warnedNoSystem_ = true;
    Log::Warning(Describe() + ": the engine has no audio system; nothing plays");
  }
  return system;
}

// A path that failed stays in failedPaths_, so later calls return null without asking the assets
// or logging again. A missing system is tested first and not recorded, so the path still gets its
// try once a system exists.
std::shared_ptr<const AudioClip> AudioSource::LoadClip(std::string_view path) {
  AudioSystem* system = System();
  if (!system) return nullptr;
  bool failedBefore = std::find(failedPaths_.begin(), failedPaths_.end(), path) != failedPaths_.end();
  if (path.empty()) {
    if (!failedBefore) {
      failedPaths_.emplace_back();
      Log::Warning(Describe() + ": no clip to play");
    }
    return nullptr;
  }
  if (failedBefore) return nullptr;
  if (!system->assets()) {
    failedPaths_.emplace_back(path);
    Log::Error(Describe() + ": no sound assets to load '" + std::string(path) + "' from");
    return nullptr;
  }
  ContentError error;
  std::shared_ptr<const AudioClip> clip = system->assets()->Load(path, error);
  if (!clip) {
    failedPaths_.emplace_back(path);
    Log::Error(Describe() + ": " + error.Text());
  }
  return clip;
}

bool AudioSource::StartVoice(Voice& voice, std::string_view path, std::shared_ptr<const AudioClip> clip, float scale,
                             bool looping) {
  AudioSystem* system = AudioSystem::Of(engine());
  if (!system || !clip) return false;
  voice.active = true;
  voice.id = system->NextVoiceId();
  voice.path = std::string(path);
  voice.clip = std::move(clip);
  voice.time = 0;
  voice.scale = scale;
  // The sent values must match what goes into VoiceStart: Advance compares against them to decide
  // what to update.
  voice.sentVolume = EffectiveVolume(scale);
  voice.sentPosition = transform().position();
  voice.sentLoop = looping;
  voice.startFrame = engine().time().frameCount;
  VoiceStart start;
  start.clip = voice.clip;
  start.volume = voice.sentVolume;
  start.loop = looping;
  start.spatialBlend = spatialBlend();
  start.position = voice.sentPosition;
  system->output().StartVoice(voice.id, start);
  system->Track(*this);
  return true;
}

// Resetting the voice clears active, which makes a second stop harmless, and releases its share of
// the clip. A one-shot's emptied entry must still be removed from oneShots_ by the caller.
void AudioSource::StopVoice(Voice& voice) {
  if (!voice.active) return;
  if (AudioSystem* system = AudioSystem::Of(engine())) system->output().StopVoice(voice.id);
  voice = Voice{};
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning(Describe() + ": cannot play while the source is disabled or its object inactive");
    return;
  }
  // Loading comes before stopping, so a clip that fails to load leaves the current main voice
  // playing.
  std::shared_ptr<const AudioClip> loaded = LoadClip(clip());
  if (!loaded) return;
  StopVoice(main_);
  StartVoice(main_, clip(), std::move(loaded), 1.0f, loop);
}

void AudioSource::Stop() {
  StopVoice(main_);
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::string_view path, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning(Describe() + ": cannot play while the source is disabled or its object inactive");
    return;
  }
  std::shared_ptr<const AudioClip> loaded = LoadClip(path);
  if (!loaded) return;
  Voice voice;
  if (StartVoice(voice, path, std::move(loaded), volumeScale, false)) oneShots_.push_back(std::move(voice));
}

void AudioSource::Advance(AudioSystem& system, double seconds, std::int64_t frame) {
  IAudioOutput& output = system.output();
  const glm::vec3 position = transform().position();
  auto step = [&](Voice& v, bool looping) {
    // A voice started in frame 10 stays at 0 in that frame's step and first moves in frame 11.
    if (v.startFrame != frame) v.time += seconds;
    const double length = v.clip->length();
    // With a 2 s clip at 1.9 s and a step of 0.25 s, time reaches 2.15: a looping voice wraps to
    // 0.15, any other stops. A zero length stops even a looping voice, because fmod by zero gives
    // NaN.
    if (v.time >= length) {
      if (!looping || length <= 0) {
        StopVoice(v);
        return;
      }
      v.time = std::fmod(v.time, length);
    }
    float volume = EffectiveVolume(v.scale);
    if (volume != v.sentVolume) {
      v.sentVolume = volume;
      output.SetVoiceVolume(v.id, volume);
    }
    if (looping != v.sentLoop) {
      v.sentLoop = looping;
      output.SetVoiceLoop(v.id, looping);
    }
    // While the blend is 0, moves are not sent and sentPosition keeps its old value, so raising
    // the blend later sends the new position then.
    if (spatialBlend() > 0 && position != v.sentPosition) {
      v.sentPosition = position;
      output.SetVoicePosition(v.id, position);
    }
  };
  if (main_.active) step(main_, loop);
  for (Voice& v : oneShots_) step(v, false);
  // Ended one-shots are removed only after the loop, since erasing inside it would invalidate the
  // iteration.
  std::erase_if(oneShots_, [](const Voice& v) { return !v.active; });
}

void AudioSource::Forget() {
  main_ = Voice{};
  oneShots_.clear();
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip().empty()) {
    Play();
  } else if (!clip().empty() && AudioSystem::Of(engine())) {
    LoadClip(clip());  // a broken clip shows when the scene starts, not at the first Play
  }
}

void AudioSource::OnDisable() { Stop(); }

AudioSource* AudioSource::PlayClipAtPoint(Engine& engine, std::string_view clip, const glm::vec3& position,
                                          float volume) {
  if (!AudioSystem::Of(engine)) {
    Log::Warning("PlayClipAtPoint '" + std::string(clip) + "': the engine has no audio system; nothing plays");
    return nullptr;
  }
  SceneObject* object = engine.CreateObject("One shot audio");
  object->transform().SetPosition(position);
  auto* source = object->AddComponent<AudioSource>();
  // This goes off before the clip is set, so enabling the source cannot start it; the one start is
  // the Play below, once volume and blend are in place.
  source->playOnAwake = false;
  source->temporary_ = true;
  source->SetClip(std::string(clip));
  source->SetVolume(volume);
  source->SetSpatialBlend(1.0f);
  source->Play();
  // Play reports no result, so an inactive main voice is how a failed load is noticed.
  if (!source->clipPlaying()) {
    engine.Destroy(object);
    return nullptr;
  }
  return source;
}

void AudioSource::Register(ComponentRegistry& registry) {
  registry.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .State<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .State<float>("time", [](const AudioSource& s) { return static_cast<float>(s.time()); })
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Call<std::string>("PlayOneShot", [](AudioSource& s, const std::string& clip) { s.PlayOneShot(clip); })
      .Operation("SetVolume", &AudioSource::SetVolume)
      .Operation("SetMute", &AudioSource::SetMute);
}

}  // namespace engine
