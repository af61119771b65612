#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/audio/ApplyAudioSetting.h"
#include "game/audio/AudioController.h"
#include "game/core/PrefKeys.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace gametest {

// The game's audio over an engine with an audio system and clips made in code: two music tracks,
// three effects and the spell. Objects are staged as in GameTest and enter the scene together.
class AudioTest : public GameTest {
 protected:
  static constexpr const char* kAthens = "sounds/TestAthens.json";
  static constexpr const char* kSecond = "sounds/TestSecond.json";
  static constexpr const char* kClick = "sounds/TestClick.json";
  static constexpr const char* kCorrect = "sounds/TestCorrect.json";
  static constexpr const char* kWrong = "sounds/TestWrong.json";
  static constexpr const char* kSpell = "sounds/TestSpell.json";
  static constexpr float kFrame = 1.0f / 60.0f;

  AudioTest() {
    for (auto [path, seconds] : {std::pair{kAthens, 4.0}, std::pair{kSecond, 3.0}, std::pair{kClick, 0.1},
                                 std::pair{kCorrect, 0.5}, std::pair{kWrong, 0.5}, std::pair{kSpell, 0.8}})
      assets.Add(path, std::make_shared<engine::AudioClip>(engine::AudioClip::Silence(path, seconds)));
  }

  static engine::AudioSource& SourceOn(engine::SceneObject& object) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return *source;
  }
  engine::SceneObject& ChildOf(engine::SceneObject& parent, const std::string& name) {
    return *engine.Adopt(std::make_unique<engine::SceneObject>(engine, name), &parent);
  }

  // A staged controller as content builds one: the music source on its object, the effects source
  // on its first child, both track lists and the effects, and a point at (5, 0, 0).
  game::AudioController& Controller(const std::string& name = "AudioController",
                                    game::GamePlayMusic music = game::GamePlayMusic::Athens) {
    engine::SceneObject& object = Make(name);
    SourceOn(object);
    SourceOn(ChildOf(object, "SFX"));
    engine::SceneObject& point = ChildOf(object, "Point");
    point.transform().localPosition = {5, 0, 0};
    auto* controller = object.AddComponent<game::AudioController>();
    controller->MainMusic = music;
    controller->AudioClips = {kAthens, kSecond};
    controller->SFXClips = {kClick, kCorrect, kWrong};
    controller->point = &point;
    return *controller;
  }
  // A staged applier with `music` music sources and `effects` effect sources, on objects of their own.
  game::ApplyAudioSetting& Applier(int music, int effects) {
    engine::SceneObject& object = Make("Settings");
    auto* apply = object.AddComponent<game::ApplyAudioSetting>();
    for (int i = 0; i < music; ++i)
      apply->audioSource.emplace_back(&SourceOn(ChildOf(object, "Music" + std::to_string(i))));
    for (int i = 0; i < effects; ++i)
      apply->SFXSource.emplace_back(&SourceOn(ChildOf(object, "Effect" + std::to_string(i))));
    return *apply;
  }

  static engine::AudioSource& Music(game::AudioController& c) { return *c.thisAudioSource.Get(); }
  static engine::AudioSource& Effects(game::AudioController& c) { return *c.sfx_AudioSource.Get(); }

  // Clips of every voice playing, as "clip" or "clip (one-shot)".
  std::vector<std::string> Playing() const {
    std::vector<std::string> out;
    for (const auto& v : audio.Voices()) out.push_back(v.clip + (v.oneShot ? " (one-shot)" : ""));
    return out;
  }

  // Remembers the clip of every voice the system starts.
  struct StartedClips : engine::NullAudioOutput {
    void StartVoice(engine::VoiceId, const engine::VoiceStart& start) override { clips.push_back(start.clip->file); }
    std::vector<std::string> clips;
  };

  engine::LogCapture log;
  StartedClips started;
  engine::AudioAssets assets{CHECKPOINT_SOURCE_DIR};
  engine::AudioSystem audio{engine, &assets, &started};
};

}  // namespace gametest
