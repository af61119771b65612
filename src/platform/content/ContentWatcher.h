#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Notices files of a content folder that were added, changed or removed, by comparing their sizes
// and modification times between polls. Cheap enough to poll a few times a second on a folder of
// a few thousand files; it reads no file's contents.
class ContentWatcher {
 public:
  // Records the folder as it is now.
  explicit ContentWatcher(std::filesystem::path folder);

  // Paths relative to the folder, '/'-separated and sorted, that differ from the last poll (or
  // from construction). A folder that cannot be read counts as empty.
  std::vector<std::string> Poll();

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::string, Stamp> Scan() const;

  std::filesystem::path folder_;
  std::map<std::string, Stamp> stamps_;
};

}  // namespace engine
