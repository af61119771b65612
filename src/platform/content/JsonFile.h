#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace engine {

// Reads `relative` (e.g. "scenes/Main.json") under `folder` as one JSON document. On failure
// `error` names the file; bad JSON gives nlohmann's line and column in the message.
bool ReadJsonFile(const std::filesystem::path& folder, const std::string& relative, nlohmann::json& out,
                  ContentError& error);

}  // namespace engine
