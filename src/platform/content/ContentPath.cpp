/*
 * Judges a path by its text alone, without looking at the disk.
 */
#include "platform/content/ContentPath.h"

#include <filesystem>
#include <string>

namespace engine {

bool IsContentPath(std::string_view path) {
  if (path.empty()) return false;
  std::filesystem::path p{std::string(path)};
  // On Windows "C:a" and "/a" are not absolute but still have a root, so each kind is tested.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace engine
