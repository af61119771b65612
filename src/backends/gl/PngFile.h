#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backends {

// Writes RGBA rows, the top row first, as a PNG; false with `error` set when it cannot.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error);

}  // namespace backends
