// An animator controller file, read and checked with the game's state hooks.
#include "FuzzContent.h"
#include "app/runner/EngineSystems.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/core/Engine.h"
#include "platform/core/MemoryPreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::MemoryPreferenceStore prefs;
  // The engine and its systems are built on the first input and kept for all later ones. Their
  // order matters: each takes the one above it, and statics are destroyed in reverse.
  static engine::Engine engine(&fuzz::Registry(), &prefs);
  static runner::EngineSystems systems(engine, fuzz::ContentCopy());
  nlohmann::json document;
  engine::ContentError error;
  // Input that is not JSON ends here, so the parser only sees well-formed documents.
  if (!engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document, error)) return 0;
  engine::AnimatorController controller;
  engine::AnimatorControllerParser(systems.hooks(), "animators/Fuzz.json").Parse(document, controller, error);
  return 0;
}
