#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncLoad.h"
#include "platform/core/ISceneSource.h"

namespace engine {

class Engine;
class Scene;

// Scenes by name (matched without regard to letter case) and the asynchronous switch between them.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void SetSource(ISceneSource* source) { source_ = source; }
  ISceneSource* source() const { return source_; }
  // Frames a load takes before its scene takes over; progress steps by 0.9 / loadFrames.
  void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }
  int loadFrames() const { return loadFrames_; }

  std::vector<std::string> BuildList() const;
  // The build-list spelling of `name`, or "" when the build has no such scene.
  std::string CanonicalName(std::string_view name) const;

  // Starts loading `name`; the scene takes over at the start of a later frame. An unknown name or
  // a scene that does not read is logged and returns nullptr; nothing changes.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  // Builds `name` at once and makes it the active scene (start-up, tests, the runner's `load`).
  bool LoadScene(std::string_view name);
  // Why the last load that failed did not load, as logged: "scene 'X' does not load: FILE:POINTER: WHY".
  const std::string& loadError() const { return loadError_; }

  Scene* activeScene() const;
  bool loading() const { return static_cast<bool>(pending_); }

  // Called by the engine at the start of each frame.
  void AdvancePendingLoad();

 private:
  struct Pending {
    std::shared_ptr<AsyncLoad> operation;
    std::unique_ptr<IPreparedScene> prepared;
    std::string name;
    int framesDone = 0;
  };
  bool Switch(const std::string& name, IPreparedScene& prepared);
  // Reads `name` from the source; logs and returns nullptr when it is unknown or does not read.
  std::unique_ptr<IPreparedScene> PrepareNamed(std::string_view name, std::string& canonical);
  // Ends a pending load without letting it take over.
  void EndPending();

  Engine& engine_;
  ISceneSource* source_ = nullptr;
  int loadFrames_ = 4;
  std::unique_ptr<Pending> pending_;
  std::string loadError_;
};

}  // namespace engine
