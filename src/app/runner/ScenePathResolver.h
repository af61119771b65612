#pragma once

#include <string>
#include <string_view>

#include "platform/core/FieldTraits.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

// Finds objects of the loaded scenes by path: names from the scene root joined with "/", the first
// a top-level object of the active scene or, after it, of the persistent scene. Inactive objects
// count. As a ReferenceResolver it also takes {"template": NAME} for the engine's templates.
class ScenePathResolver : public engine::ReferenceResolver {
 public:
  explicit ScenePathResolver(engine::Engine& engine) : engine_(engine) {}

  // nullptr with `error` naming the first name that does not match.
  engine::SceneObject* Find(std::string_view path, std::string& error) const;

  engine::SceneObject* ResolveObject(const nlohmann::json& reference, std::string& error) override;

 private:
  engine::Engine& engine_;
};

}  // namespace runner
