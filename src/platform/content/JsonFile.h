#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace engine {

// Arrays and objects inside one another, counted from the document itself (depth 1). Every file the
// game reads is far shallower; the bound keeps each later walk over a document (copies, checks,
// object trees) within a small, fixed stack.
inline constexpr std::size_t kMaxJsonDepth = 128;

// Reads `relative` (e.g. "scenes/Main.json") under `folder` as one JSON document. On failure
// `error` names the file; bad JSON gives nlohmann's line and column in the message.
bool ReadJsonFile(const std::filesystem::path& folder, const std::string& relative, nlohmann::json& out,
                  ContentError& error);

// Parses `text` as one JSON document, in time and memory linear in its length: a key written twice
// in one object and nesting deeper than kMaxJsonDepth are errors at their JSON pointer. On failure
// `out` is left as it was and `error` has the pointer and message (its file is left for the caller).
bool ParseJson(std::string_view text, nlohmann::json& out, ContentError& error);

}  // namespace engine
