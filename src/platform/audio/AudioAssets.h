#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentError.h"

namespace engine {

// The sound clips of one content folder, loaded on first use and cached by path. A clip is a
// synthesised sound ("sounds/click.json", see SoundSynthesizer) or a WAV file ("sounds/door.wav",
// see WavDecoder). Clips are shared: a playing voice keeps its own alive even if the cache goes first.
class AudioAssets {
 public:
  explicit AudioAssets(std::filesystem::path contentFolder) : folder_(std::move(contentFolder)) {}
  ~AudioAssets();  // waits for the renders still running
  AudioAssets(const AudioAssets&) = delete;
  AudioAssets& operator=(const AudioAssets&) = delete;

  // The cached clip, or the file read and decoded now. nullptr with `error` set ("FILE:POINTER:
  // MESSAGE") when the path is not a relative path inside the folder, has another extension than
  // .json or .wav, or the file is missing or wrong. Failures are not cached: a fixed file loads on
  // the next call.
  std::shared_ptr<const AudioClip> Load(std::string_view path, ContentError& error);

  // A synthesised clip comes back at once with its length, and renders on a thread of its own:
  // its samples are there once it is ready() (see AudioClip). WaitForRenders waits for them all.
  void WaitForRenders();

  // Makes a clip built in code loadable under `path`, replacing any cached one.
  void Add(std::string path, std::shared_ptr<const AudioClip> clip);

  // Forgets every cached clip, so the next Load reads its file again (content reloads). What is
  // in use stays alive with its users.
  void Clear() { cache_.clear(); }
  // Low memory: forgets what was read from files (it reads again on its next Load); what was
  // added in code stays, since there is nothing to read it from.
  void DropLoaded() { cache_ = added_; }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  void DropFinishedRenders();

  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> added_;  // by Add
  std::vector<std::future<void>> renders_;
};

}  // namespace engine
