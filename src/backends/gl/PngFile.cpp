/*
 * Checks that the buffer holds a whole picture, then has stb encode it.
 */
#include "backends/gl/PngFile.h"

#include <stb_image_write.h>

namespace backends {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error) {
  // The cast comes before the products, so a large picture's byte count isn't computed in int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "'" + path + "' cannot be written";
    return false;
  }
  return true;
}

}  // namespace backends
