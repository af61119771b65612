/*
 * Loads sound clips by content path and shares them through a cache. A WAV file is decoded before
 * Load returns, while a synthesised sound is validated there and rendered on another thread, so a
 * returned clip may not have its samples yet. The futures in renders_ track those threads, and the
 * destructor waits for them.
 */
#include "platform/audio/AudioAssets.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/audio/SoundSynthesizer.h"
#include "platform/audio/WavDecoder.h"
#include "platform/content/ContentPath.h"
#include "platform/content/JsonFile.h"

namespace engine {

namespace {

bool ReadBytes(const std::filesystem::path& folder, const std::string& file, std::vector<std::uint8_t>& out,
               ContentError& error) {
  std::filesystem::path path = folder / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = ContentError{file, "", "no such file in " + folder.string()};
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  if (in.bad()) {
    error = ContentError{file, "", "the file cannot be read"};
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioAssets::Load(std::string_view path, ContentError& error) {
  // Only successful loads are cached, so a path that failed is tried afresh next time.
  if (auto it = cache_.find(path); it != cache_.end()) {
    error = {};
    return it->second;
  }
  std::string file(path);
  if (!IsContentPath(path)) {
    error = ContentError{file, "", "a sound clip path must be relative to the content folder, without \"..\""};
    return nullptr;
  }
  std::string extension = std::filesystem::path(file).extension().string();
  auto clip = std::make_shared<AudioClip>();
  if (extension == ".json") {
    nlohmann::json document;
    if (!ReadJsonFile(folder_, file, document, error)) return nullptr;
    std::shared_ptr<const SoundSynthesizer::Plan> plan;
    if (!SoundSynthesizer(file).Prepare(document, plan, error)) return nullptr;
    // Checked here, rendered on a thread of its own: the clip's length is known at once, so
    // playback timing does not wait for the samples.
    clip->file = file;
    clip->ExpectFrames(SoundSynthesizer::Frames(*plan));
    DropFinishedRenders();
    // The lambda holds shared pointers, so clip and plan live until the render ends. The future
    // has to be kept: one from std::async blocks in its destructor, so discarding it would make
    // Load wait for the whole render.
    renders_.push_back(std::async(std::launch::async, [clip, plan] {
      SoundSynthesizer::Render(*plan, *clip);
      // Comes after Render so that the clip is not marked ready before its samples are written.
      clip->MarkReady();
    }));
  } else if (extension == ".wav") {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(folder_, file, bytes, error)) return nullptr;
    if (!WavDecoder(file).Decode(bytes, *clip, error)) return nullptr;
  } else {
    error = ContentError{file, "", "a sound clip is a synthesised sound (.json) or a WAV file (.wav)"};
    return nullptr;
  }
  cache_[file] = clip;
  return clip;
}

AudioAssets::~AudioAssets() { WaitForRenders(); }

void AudioAssets::WaitForRenders() {
  for (auto& render : renders_) render.wait();
  renders_.clear();
}

void AudioAssets::DropFinishedRenders() {
  // A zero timeout only polls, so unfinished renders stay in the list and nothing blocks here.
  std::erase_if(renders_, [](const std::future<void>& render) {
    return render.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

// Replaces any cached clip for the path, and later Loads return it without the path check or a
// file; holders of the earlier clip keep theirs.
void AudioAssets::Add(std::string path, std::shared_ptr<const AudioClip> clip) {
  added_[path] = clip;
  cache_[std::move(path)] = std::move(clip);
}

}  // namespace engine
