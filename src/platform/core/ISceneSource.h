#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"

namespace engine {

class Engine;
class SceneObject;

// A scene read and checked, ready to be built. Building creates the objects detached and asleep:
// no component callback runs until the engine puts them into the scene.
class IPreparedScene {
 public:
  virtual ~IPreparedScene() = default;
  // On failure returns false with `error` set (file and JSON pointer); nothing built is kept.
  virtual bool Build(Engine& engine, std::vector<std::unique_ptr<SceneObject>>& roots, ContentError& error) = 0;
};

// Where scenes come from (the content folder, or a test's code).
class ISceneSource {
 public:
  virtual ~ISceneSource() = default;
  // Scene names in build order; the first is the scene the game starts with.
  virtual std::vector<std::string> BuildList() const = 0;
  // Reads and checks the scene; nullptr with `error` set (file and JSON pointer) on failure.
  virtual std::unique_ptr<IPreparedScene> Prepare(const std::string& name, ContentError& error) = 0;
};

}  // namespace engine
