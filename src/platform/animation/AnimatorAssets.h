#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentError.h"

namespace engine {

class HookRegistry;

// The controller assets of one content folder, loaded on first use and cached by path
// ("animators/Passenger.json"). Controllers are shared: an Animator keeps its own alive even if
// the cache goes first. `hooks` must outlive this object and every controller it loads.
class AnimatorAssets {
 public:
  AnimatorAssets(std::filesystem::path contentFolder, const HookRegistry& hooks)
      : folder_(std::move(contentFolder)), hooks_(hooks) {}

  // The cached controller, or the file read and parsed now. nullptr with `error` set
  // ("FILE:POINTER: MESSAGE") when the path is not a relative path inside the folder, or the
  // file is missing or wrong. Failures are not cached: a fixed file loads on the next call.
  std::shared_ptr<const AnimatorController> Load(std::string_view path, ContentError& error);

  // Makes a controller built in code loadable under `path`, replacing any cached one.
  void Add(std::string path, std::shared_ptr<const AnimatorController> controller);

  // Forgets every cached controller, so the next Load reads its file again (content reloads). What is
  // in use stays alive with its users.
  void Clear() { cache_.clear(); }
  // Low memory: forgets what was read from files (it reads again on its next Load); what was
  // added in code stays, since there is nothing to read it from.
  void DropLoaded() { cache_ = added_; }

  const std::filesystem::path& folder() const { return folder_; }
  const HookRegistry& hooks() const { return hooks_; }

 private:
  std::filesystem::path folder_;
  const HookRegistry& hooks_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> added_;  // by Add
};

}  // namespace engine
