#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Builds JSON pointers (RFC 6901) one reference token at a time.
inline std::string JsonPointerJoin(const std::string& base, std::string_view token) {
  std::string out = base;
  out += '/';
  for (char c : token) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

inline std::string JsonPointerJoin(const std::string& base, std::size_t index) {
  return base + '/' + std::to_string(index);
}

}  // namespace engine
