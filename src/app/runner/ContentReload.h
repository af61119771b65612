#pragma once

#include <string>
#include <vector>

namespace engine {
class ContentLibrary;
class Engine;
}  // namespace engine

namespace runner {

class EngineSystems;

// Puts changed content files into a running game: the active scene is built again from its files,
// with the templates, animator controllers and sounds that changed read anew. The preferences are
// kept (they are saved before the scene switch, as at any load).
//
// The new files are first built into a scratch engine. When they do not build, the error (file
// and JSON pointer) is the result, and the running scene goes on untouched.
class ContentReload {
 public:
  struct Result {
    bool reloaded = false;
    std::string error;  // "FILE:POINTER: MESSAGE" when the files do not build; empty otherwise
  };

  // All must outlive the reload.
  ContentReload(engine::Engine& engine, const engine::ContentLibrary& library, EngineSystems& systems)
      : engine_(engine), library_(library), systems_(systems) {}

  // `changed`: content paths ('/'-separated, relative to the content folder) as ContentWatcher
  // reports them. Files the game does not read (scripts, docs) change nothing.
  Result Apply(const std::vector<std::string>& changed);

  // The template names that must be built again when `changed` changed: those whose files
  // changed, and every template that places or references one of them, transitively.
  std::vector<std::string> StaleTemplates(const std::vector<std::string>& changed) const;

 private:
  bool Validate(const std::string& scene, std::string& error) const;

  engine::Engine& engine_;
  const engine::ContentLibrary& library_;
  EngineSystems& systems_;
};

}  // namespace runner
