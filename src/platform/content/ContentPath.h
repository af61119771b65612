#pragma once

#include <string_view>

namespace engine {

// True for a path that names a file inside the content folder: relative, and without a ".." part.
// Asset fields of content (controllers, sounds) are such paths; anything else could reach outside.
bool IsContentPath(std::string_view path);

}  // namespace engine
