#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound ready to be heard: signed 16-bit PCM at the engine's one sample rate, mono or stereo
// (interleaved left, right). Every clip arrives in this form whatever its source file, so an
// output backend never converts formats per clip, only to its device's format once.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  std::string file;  // content path it came from ("sounds/click.json"), or the name it was added under
  int channels = 1;  // 1 or 2
  // Every sample once ready(); a clip made elsewhere (a synthesised sound, rendered off the game
  // thread) has none to read before that, though its length is known from the start.
  std::vector<std::int16_t> samples;

  std::size_t frames() const {
    if (pending_) return pending_->frames;
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  bool ready() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }
  void WaitUntilReady() const {
    if (!pending_) return;
    std::unique_lock lock(pending_->mutex);
    pending_->changed.wait(lock, [&] { return pending_->done.load(std::memory_order_acquire); });
  }

  // For the maker of the samples: the clip will have `frames` frames; until MarkReady only the
  // maker touches `samples`.
  void ExpectFrames(std::size_t frames) {
    pending_ = std::make_shared<Pending>();
    pending_->frames = frames;
  }
  void MarkReady() {
    if (!pending_) return;
    {
      std::lock_guard lock(pending_->mutex);
      pending_->done.store(true, std::memory_order_release);
    }
    pending_->changed.notify_all();
  }
  // Seconds of sound.
  double length() const { return static_cast<double>(frames()) / kSampleRate; }

  // A clip of `seconds` of silence, for code and tests that care about timing only.
  static AudioClip Silence(std::string name, double seconds, int channels = 1);

 private:
  struct Pending {
    std::size_t frames = 0;
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable changed;
  };
  std::shared_ptr<Pending> pending_;
};

}  // namespace engine
