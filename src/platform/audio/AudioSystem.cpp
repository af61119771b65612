/*
 * Drives playback for one engine and hands it to an output. Sources and listeners find their
 * system through a shared list searched by the engine's address; a source joins sources_ when a
 * voice starts, a listener joins listeners_ when enabled. Each late frame sends the listener's
 * pose if it changed, advances the sources that play, prunes the silent ones and closes with
 * EndFrame. Both lists hold handles, which are checked for null before use because the object may
 * be gone.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

std::vector<AudioSystem*>& Systems() {
  static std::vector<AudioSystem*> systems;
  return systems;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioAssets* assets, IAudioOutput* output)
    : engine_(engine), assets_(assets), output_(output ? output : &nullOutput_) {
  Systems().push_back(this);
  engine_.AddSystem(this);
  // Listeners enabled before the system existed. Sources that tried to play then were refused.
  for (AudioListener* listener : engine_.FindObjectsOfType<AudioListener>())
    if (listener->isActiveAndEnabled()) TrackListener(*listener);
}

// Each voice is stopped on the output before Forget clears it, because Forget drops the ids the
// output needs; afterwards no source still believes it is playing.
AudioSystem::~AudioSystem() {
  for (const auto& handle : sources_)
    if (AudioSource* source = handle.Get()) {
      if (source->main_.active) output_->StopVoice(source->main_.id);
      for (const auto& v : source->oneShots_) output_->StopVoice(v.id);
      source->Forget();
    }
  engine_.RemoveSystem(this);
  auto& systems = Systems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

AudioSystem* AudioSystem::Of(const Engine& engine) {
  for (AudioSystem* s : Systems())
    if (&s->engine_ == &engine) return s;
  return nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// StartVoice calls this for each voice it starts. A source listed twice would be advanced twice
// per late frame, and its clips would end early.
void AudioSystem::Track(AudioSource& source) {
  Handle<AudioSource> handle(&source);
  if (std::find(sources_.begin(), sources_.end(), handle) == sources_.end()) sources_.push_back(handle);
}

void AudioSystem::TrackListener(AudioListener& listener) {
  Handle<AudioListener> handle(&listener);
  if (std::find(listeners_.begin(), listeners_.end(), handle) == listeners_.end()) listeners_.push_back(handle);
}

void AudioSystem::UntrackListener(AudioListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), Handle<AudioListener>(&listener)),
                   listeners_.end());
}

void AudioSystem::SendListener() {
  glm::vec3 position(0.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  for (const auto& handle : listeners_)
    if (AudioListener* listener = handle.Get(); listener && listener->isActiveAndEnabled()) {
      position = listener->transform().position();
      rotation = listener->transform().rotation();
      break;
    }
  // Without listenerSent_, a first pose at the origin with identity rotation would equal the
  // initial stored pose and never be sent.
  if (listenerSent_ && position == listenerPosition_ && rotation == listenerRotation_) return;
  listenerSent_ = true;
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  output_->SetListener(position, rotation);
}

void AudioSystem::Backgrounded(Engine&, bool background) {
  // Repeated notifications of the same state are dropped, so the output hears only real changes.
  if (paused_ == background) return;
  paused_ = background;
  output_->SetPaused(background);
}

void AudioSystem::LowMemory(Engine&) {
  if (assets_) assets_->DropLoaded();
}

void AudioSystem::LateFrame(Engine& engine) {
  SendListener();
  // While paused, voices advance by 0, so one at 1.5 s stays there, yet volume, loop and position
  // changes are still sent.
  const double seconds = paused_ ? 0.0 : engine.time().unscaledDeltaTime;
  const std::int64_t frame = engine.time().frameCount;
  // By index: nothing in a source's advance calls game code, but a source can be tracked anew
  // only by playing, which game code does; the walk stays safe if that ever changes.
  ++walks_;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* source = sources_[i].Get();
    if (!source || !source->isPlaying()) continue;
    source->Advance(*this, seconds, frame);
    // isPlaying is asked again because Advance may just have ended the last voice; destroyPending
    // avoids a second Destroy on the same object.
    if (source->temporary() && !source->isPlaying() && !source->sceneObject().destroyPending())
      engine.Destroy(&source->sceneObject());
  }
  // Only the outermost walk erases, so a nested late frame cannot shift the indices of one still
  // under way. A source removed here joins again at the end of the list when it next plays.
  if (--walks_ == 0)
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [](const Handle<AudioSource>& h) {
                                    const AudioSource* s = h.Get();
                                    return !s || !s->isPlaying();
                                  }),
                   sources_.end());
  output_->EndFrame();
}

std::vector<AudioSystem::VoiceState> AudioSystem::Voices() const {
  std::vector<VoiceState> out;
  for (const auto& handle : sources_) {
    const AudioSource* source = handle.Get();
    if (!source) continue;
    auto add = [&](const AudioSource::Voice& v, bool oneShot) {
      VoiceState state;
      state.source = handle;
      state.clip = v.path;
      state.oneShot = oneShot;
      state.loop = !oneShot && source->loop;
      // Volume, loop and position come from the source's present fields, not the last sent values,
      // so a change shows here before the next late frame passes it on.
      state.volume = source->EffectiveVolume(v.scale);
      state.time = v.time;
      state.spatialBlend = source->spatialBlend();
      state.position = source->transform().position();
      out.push_back(std::move(state));
    };
    if (source->main_.active) add(source->main_, false);
    for (const auto& v : source->oneShots_) add(v, true);
  }
  return out;
}

std::size_t AudioSystem::voiceCount() const {
  std::size_t count = 0;
  for (const auto& handle : sources_)
    if (const AudioSource* source = handle.Get()) count += (source->main_.active ? 1 : 0) + source->oneShots_.size();
  return count;
}

}  // namespace engine
