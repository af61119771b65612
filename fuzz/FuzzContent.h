#pragma once

// What the fuzz targets share: the game's registry, and a private copy of the shipped content
// folder that an input is written into, so that each input is read exactly as the game reads a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/GameClasses.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentParser.h"
#include "platform/content/JsonFile.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineClasses.h"

namespace fuzz {

inline engine::ComponentRegistry& Registry() {
  static engine::ComponentRegistry* registry = [] {
    auto* r = new engine::ComponentRegistry();
    engine::RegisterEngineClasses(*r);
    game::RegisterGameClasses(*r);
    return r;
  }();
  return *registry;
}

// A copy of the shipped content in a temporary folder of this process, made once and removed at exit.
inline const std::filesystem::path& ContentCopy() {
  static const std::filesystem::path folder = [] {
    namespace fs = std::filesystem;
    fs::path copy = fs::temp_directory_path() / ("checkpoint-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(CHECKPOINT_CONTENT_DIR, copy, fs::copy_options::recursive);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("checkpoint-fuzz-" + std::to_string(::getpid())), ec);
    });
    return copy;
  }();
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The name a scene or template file gives itself under `key`, when it is a usable file name.
inline std::string NameInside(const std::uint8_t* data, std::size_t size, const char* key, const char* fallback) {
  nlohmann::json document;
  engine::ContentError error;
  if (!engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document, error)) return fallback;
  if (!document.is_object() || !document.contains(key) || !document[key].is_string()) return fallback;
  std::string name = document[key].get<std::string>();
  return engine::ContentParser::IsFileName(name) && name.size() < 64 ? name : fallback;
}

}  // namespace fuzz
