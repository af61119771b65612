/*
 * Checks the desktop sound path in two parts: an output that holds voices until a device is
 * attached, and the SDL mixer output that plays them. The first is tested against a log of the
 * calls it passes on, the second by its count of playing voices and by the samples it writes.
 * Tests that open the mixer choose an SDL driver through the environment first, so no sound
 * hardware is needed. Playback runs in real time, so tests poll for a voice's end.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/audio/DeferredAudioOutput.h"
#include "backends/audio/SdlMixerOutput.h"
#include "support/RunFolder.h"

namespace desktoptest {
namespace {

using backends::SdlMixerOutput;

// A tone of `seconds` at full scale, mono.
std::shared_ptr<engine::AudioClip> Tone(double seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->file = "sounds/tone";
  clip->channels = 1;
  // The fraction is cut off, and 0 seconds gives a clip without samples, which a test below uses.
  auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
  // The peak is 20000 of the 32767 that 16 bits allow; the disk driver test works out its expected
  // level from it.
  for (std::size_t i = 0; i < frames; ++i)
    clip->samples.push_back(static_cast<std::int16_t>(20000 * std::sin(static_cast<double>(i) * 0.06)));
  return clip;
}

engine::VoiceStart Start(std::shared_ptr<engine::AudioClip> clip, bool loop = false) {
  engine::VoiceStart start;
  start.clip = std::move(clip);
  start.loop = loop;
  return start;
}

// Waits (up to a generous limit, never as a measure) until `done` holds.
template <class F>
bool Eventually(F done) {
  // Polls every 10 ms for about 5 seconds at most. The condition is tested once more after the
  // loop, so a change during the last sleep still counts.
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// Writes each call it receives as a line.
class CallLog : public engine::IAudioOutput {
 public:
  void StartVoice(engine::VoiceId id, const engine::VoiceStart& s) override {
    // Four characters keep two decimals, so 0.25 is written as "0.25" rather than "0.250000"; the
    // position is cut to whole units.
    calls.push_back("start " + std::to_string(id) + " volume " + std::to_string(s.volume).substr(0, 4) +
                    (s.loop ? " loop" : "") + " x " + std::to_string(static_cast<int>(s.position.x)));
  }
  void StopVoice(engine::VoiceId id) override { calls.push_back("stop " + std::to_string(id)); }
  void SetVoiceVolume(engine::VoiceId id, float) override { calls.push_back("volume " + std::to_string(id)); }
  void SetVoicePosition(engine::VoiceId id, const glm::vec3&) override {
    calls.push_back("position " + std::to_string(id));
  }
  void SetVoiceLoop(engine::VoiceId id, bool) override { calls.push_back("loop " + std::to_string(id)); }
  void SetListener(const glm::vec3& p, const glm::quat&) override {
    calls.push_back("listener " + std::to_string(static_cast<int>(p.x)));
  }
  std::vector<std::string> calls;
};

// Changes made before the device is attached are folded into the voice's start, not replayed one
// by one: voice 1 arrives already at volume 0.25, looping and at x 7. The listener is handed over
// before any voice, and voice 2, stopped while waiting, never reaches the device.
TEST(DeferredAudioOutputTest, VoicesFromBeforeTheDeviceOpensAreHandedOver) {
  backends::DeferredAudioOutput deferred;
  deferred.StartVoice(1, Start(Tone(1)));
  deferred.StartVoice(2, Start(Tone(1)));
  deferred.StartVoice(3, Start(Tone(1)));
  deferred.SetVoiceVolume(1, 0.25f);
  deferred.SetVoiceLoop(1, true);
  deferred.SetVoicePosition(1, {7, 0, 0});
  deferred.StopVoice(2);
  deferred.SetListener({4, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(deferred.waitingVoices(), 2u);

  CallLog device;
  deferred.Attach(&device);
  EXPECT_THAT(device.calls,
              ::testing::ElementsAre("listener 4", "start 1 volume 0.25 loop x 7", "start 3 volume 1.00 x 0"));
  EXPECT_EQ(deferred.waitingVoices(), 0u);
  deferred.SetVoiceVolume(3, 0.5f);
  deferred.StopVoice(3);
  EXPECT_THAT(device.calls, ::testing::ElementsAre("listener 4", "start 1 volume 0.25 loop x 7",
                                                   "start 3 volume 1.00 x 0", "volume 3", "stop 3"))
      << "once attached, every call goes straight through";
}

TEST(SdlMixerOutputTest, PositionalVoicesFadeInTheEarFacingAway) {
  // Without rotation the listener looks along +z with +x on the right; half a turn about y swaps
  // the sides.
  const glm::quat facingZ(1, 0, 0, 0);
  const glm::quat turned = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  struct Case {
    float blend;
    glm::vec3 at;
    glm::quat rotation;
    glm::vec2 gains;  // left, right
  };
  // The blend moves each ear from full gain towards its positional gain: at 0.5 the far ear is
  // midway between 1 and 0, so 0.5. A sound at the listener has no direction and stays full in
  // both.
  const Case cases[] = {
      {0.0f, {5, 0, 0}, facingZ, {1, 1}},     // flat: both ears
      {1.0f, {5, 0, 0}, facingZ, {0, 1}},     // on the right
      {1.0f, {-5, 0, 0}, facingZ, {1, 0}},    // on the left
      {1.0f, {0, 0, 5}, facingZ, {1, 1}},     // straight ahead
      {0.5f, {5, 0, 0}, facingZ, {0.5f, 1}},  // half positional
      {1.0f, {5, 0, 0}, turned, {1, 0}},      // the listener turned round
      {1.0f, {0, 0, 0}, facingZ, {1, 1}},     // at the listener
  };
  for (const Case& c : cases) {
    glm::vec2 gains = SdlMixerOutput::Pan(c.blend, c.at, glm::vec3(0), c.rotation);
    EXPECT_NEAR(gains.x, c.gains.x, 1e-4) << c.blend << " " << c.at.x << "," << c.at.z;
    EXPECT_NEAR(gains.y, c.gains.y, 1e-4) << c.blend << " " << c.at.x << "," << c.at.z;
  }
}

// A clip still being rendered elsewhere is heard once it is ready, from the frame's end on.
TEST(SdlMixerOutputTest, AVoiceOfAClipNotYetRenderedStartsAtTheFrameEndAfterItIsReady) {
  // Must be set before Open, which is when SDL picks its driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto output = SdlMixerOutput::Open(error);
  ASSERT_NE(output, nullptr) << error;
  // Declared after output, so it is destroyed first and its pointer to the device never outlives
  // the device.
  backends::DeferredAudioOutput deferred;
  deferred.Attach(output.get());

  auto clip = std::make_shared<engine::AudioClip>();
  clip->ExpectFrames(5 * engine::AudioClip::kSampleRate);
  deferred.StartVoice(1, Start(clip, /*loop=*/true));
  deferred.EndFrame();
  EXPECT_EQ(output->playingVoices(), 0) << "nothing to play yet";
  // The samples are filled in before the clip is marked ready. Marking alone starts nothing; the
  // voice begins at the next EndFrame.
  clip->samples = Tone(5)->samples;
  clip->MarkReady();
  EXPECT_EQ(output->playingVoices(), 0);
  deferred.EndFrame();
  EXPECT_EQ(output->playingVoices(), 1);
  deferred.StopVoice(1);
  EXPECT_EQ(output->playingVoices(), 0);
}

// SDL's dummy driver plays in real time into nothing.
TEST(SdlMixerOutputTest, VoicesPlayEndAndStopWithoutStoppingOthers) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto output = SdlMixerOutput::Open(error);
  ASSERT_NE(output, nullptr) << error;

  output->StartVoice(1, Start(Tone(0.3)));
  output->StartVoice(2, Start(Tone(0.3), /*loop=*/true));
  EXPECT_EQ(output->playingVoices(), 2);
  ASSERT_TRUE(Eventually([&] { return output->playingVoices() == 1; })) << "the short voice ends by itself";
  // An ended voice still reports the channel it had, which lets the next check see that channel
  // reused.
  const int freed = output->ChannelOf(1);
  // Ten seconds outlasts the 5 second polling limit, so this voice is still playing when voice 2
  // is waited for below.
  output->StartVoice(3, Start(Tone(10)));
  EXPECT_EQ(output->ChannelOf(3), freed) << "the ended voice's channel is free again";
  // Voice 1's old channel now belongs to voice 3, so the stop has to go by voice and not by
  // channel. Voices 2 and 3 remain.
  output->StopVoice(1);  // the audio system stops an ended voice too
  EXPECT_EQ(output->playingVoices(), 2) << "stopping the ended voice leaves the new one on its channel alone";

  // Turning the loop off does not cut the voice short; it stops when the tone runs out.
  output->SetVoiceLoop(2, false);
  ASSERT_TRUE(Eventually([&] { return output->playingVoices() == 1; })) << "no longer looping, it ends";
  output->StopVoice(3);
  EXPECT_EQ(output->playingVoices(), 0);
  output->StopVoice(42);  // unknown: nothing happens
  output->StartVoice(4, Start(Tone(0.0)));
  EXPECT_EQ(output->playingVoices(), 0) << "an empty clip plays nothing";

  // More voices than channels at the start: the mixer makes room.
  for (engine::VoiceId id = 10; id < 50; ++id) output->StartVoice(id, Start(Tone(1), true));
  // Ids 10 to 49 make 40 voices, and all of them loop, so none can end before the count.
  EXPECT_EQ(output->playingVoices(), 40);
}

// SDL's disk driver writes what the device would play to a file.
TEST(SdlMixerOutputTest, WhatPlaysReachesTheDeviceAtItsVolumeAndSide) {
  const std::filesystem::path file = testsupport::RunPath("mixer_out.raw");
  // A file left from an earlier run could satisfy the size check before anything new was written.
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string error;
  auto output = SdlMixerOutput::Open(error);
  ASSERT_NE(output, nullptr) << error;
  // Looped so that the sound lasts however long the file takes to reach its size.
  engine::VoiceStart start = Start(Tone(2), true);
  start.volume = 0.5f;
  start.spatialBlend = 1;
  start.position = {10, 0, 0};  // on the listener's right
  output->StartVoice(1, start);
  const std::uintmax_t enough = 44100 / 2 * 4;  // half a second of stereo 16-bit
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(file) && std::filesystem::file_size(file) > enough; }));
  // Closes the device first, so that nothing is still being written while the file is read.
  output.reset();

  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
  int loudestLeft = 0, loudestRight = 0;
  // Samples alternate left and right, so i steps by two; the bound leaves out a last sample
  // without a partner.
  for (std::size_t i = 0; i + 1 < bytes.size() / 2; i += 2) {
    loudestLeft = std::max(loudestLeft, std::abs(static_cast<int>(samples[i])));
    loudestRight = std::max(loudestRight, std::abs(static_cast<int>(samples[i + 1])));
  }
  EXPECT_NEAR(loudestRight, 10000, 400) << "half of the tone's 20000";
  EXPECT_LT(loudestLeft, 200) << "the left ear faces away";
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace desktoptest
