/*
 * Detects changed files by keeping a map from relative path to size and write time and comparing
 * it with a fresh scan. The constructor's scan is the first baseline. Each poll walks the old and
 * new maps together, then keeps the new one, so a change is reported once.
 */
#include "platform/content/ContentWatcher.h"

#include <system_error>

namespace engine {

// folder_ is declared before stamps_, so it is already set when Scan() reads it here.
ContentWatcher::ContentWatcher(std::filesystem::path folder) : folder_(std::move(folder)), stamps_(Scan()) {}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Scan() const {
  std::map<std::string, Stamp> stamps;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder_, std::filesystem::directory_options::skip_permission_denied,
                                                   ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    Stamp stamp;
    stamp.size = it->file_size(fileError);
    // A file that vanishes between being listed and being measured is left out, and so counts as
    // absent.
    if (fileError) continue;
    stamp.written = it->last_write_time(fileError);
    if (fileError) continue;
    stamps[it->path().lexically_relative(folder_).generic_string()] = stamp;
  }
  return stamps;
}

std::vector<std::string> ContentWatcher::Poll() {
  std::map<std::string, Stamp> now = Scan();
  std::vector<std::string> changed;
  auto a = stamps_.begin();
  auto b = now.begin();
  // Both maps are sorted by path: one merge walk finds additions, removals and changes.
  while (a != stamps_.end() || b != now.end()) {
    // With old a, c and new b, c: a is reported as removed, b as added, and c only if its stamp
    // differs.
    if (b == now.end() || (a != stamps_.end() && a->first < b->first)) {
      changed.push_back(a->first);
      ++a;
    } else if (a == stamps_.end() || b->first < a->first) {
      changed.push_back(b->first);
      ++b;
    } else {
      if (!(a->second == b->second)) changed.push_back(a->first);
      ++a;
      ++b;
    }
  }
  stamps_ = std::move(now);
  return changed;
}

}  // namespace engine
