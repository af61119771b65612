// A scene file, read, checked, built (with the shipped templates), woken and stepped one frame.
#include <memory>
#include <vector>

#include "FuzzContent.h"
#include "app/runner/EngineSystems.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentScene.h"
#include "platform/core/Engine.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = fuzz::ContentCopy();
  // The input is stored under the scene name it gives itself, so it may take the place of a
  // shipped scene; without a usable name it becomes Fuzz.json.
  const std::string name = fuzz::NameInside(data, size, "scene", "Fuzz");
  const std::filesystem::path file = folder / "scenes" / (name + ".json");
  // Stays empty when no such file exists, which later decides between removing the input's file
  // and writing the old bytes back.
  std::string original;
  {
    std::ifstream in(file, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), {});
  }
  fuzz::WriteFile(file, data, size);

  engine::ContentError error;
  auto library = engine::ContentLibrary::Open(folder.string(), fuzz::Registry(), error);
  if (library) {
    engine::MemoryPreferenceStore prefs;
    auto engine = std::make_unique<engine::Engine>(&fuzz::Registry(), &prefs);
    {
      // This inner block ends the systems before the engine they were built on is reset.
      runner::EngineSystems systems(*engine, folder);
      if (auto scene = library->PrepareScene(name, error)) {
        std::vector<std::unique_ptr<engine::SceneObject>> roots;
        if (scene->Build(*engine, roots, error)) {
          engine->ReplaceActiveScene(name, 0, std::move(roots));
          engine->Step(1.0f / 60.0f);
        }
      }
      // Swapping in an empty scene destroys the built objects while the systems are still alive.
      // It runs even when preparing or building failed.
      engine->ReplaceActiveScene("Empty", -1, {});
    }
    engine.reset();
  }
  // Leave the shipped scene as it was for the next input.
  if (original.empty()) std::filesystem::remove(file);
  else
    fuzz::WriteFile(file, reinterpret_cast<const std::uint8_t*>(original.data()), original.size());
  return 0;
}
