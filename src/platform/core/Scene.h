#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its name and its top-level objects, in order.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for the scene of objects kept across loads
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  SceneObject* FindRoot(const std::string& name) const;
  // True while the scene is torn down: its objects no longer count as active or findable.
  bool unloading() const { return unloading_; }

 private:
  friend class Engine;
  friend class SceneObject;
  std::string name_;
  int buildIndex_;
  bool unloading_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
