/*
 * Each name is looked up in a map first and read from disk only on a miss, then flipped, uploaded
 * and remembered, failures included. Every texture created here is also listed in one ownership
 * vector, from which the destructor deletes, so the map and that vector must be kept in step when
 * textures are dropped.
 */
#include "backends/gl/TextureCache.h"

#include <vector>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "platform/core/Log.h"

namespace backends {

TextureCache::~TextureCache() {
  if (!owned_.empty()) glDeleteTextures(static_cast<GLsizei>(owned_.size()), owned_.data());
}

unsigned TextureCache::Upload(const std::uint8_t* rgba, int width, int height, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // A mipmap filter without a full mipmap chain would leave the texture incomplete, so the filter
  // follows the flag.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  owned_.push_back(id);
  return id;
}

void TextureCache::DropNamed() {
  for (const auto& [name, id] : byName_) {
    // Id 0 marks a name that failed to load; there is no texture behind it.
    if (!id) continue;
    glDeleteTextures(1, &id);
    // Left in the list, the id would be deleted again by the destructor, when GL may have given it
    // to another texture.
    std::erase(owned_, id);
  }
  // Failed names are forgotten as well, so their files are tried again.
  byName_.clear();
}

unsigned TextureCache::Get(std::string_view name) {
  if (name.empty()) return 0;
  std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  unsigned id = 0;
  for (const char* extension : {".png", ".jpg"}) {
    std::filesystem::path path = folder_ / (key + extension);
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the pixels RGBA whatever the file holds, which the copy and Upload count
    // on.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) continue;
    // Rows go bottom-up so that v = 0 is the bottom of the picture, as the shapes' uvs are.
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      std::copy_n(pixels + static_cast<std::size_t>(h - 1 - y) * w * 4, static_cast<std::size_t>(w) * 4,
                  flipped.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    stbi_image_free(pixels);
    id = Upload(flipped.data(), w, h, true);
    // Upload clamps at the edges; named textures repeat instead, so uvs outside 0..1 tile.
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    break;
  }
  if (!id)
    engine::Log::Warning("texture '" + key + "' not found in " + folder_.string() +
                         " (NAME.png or NAME.jpg); drawn as plain colour");
  // Storing 0 too keeps a missing file from being searched for, and warned about, on every
  // request.
  byName_.emplace(std::move(key), id);
  return id;
}

}  // namespace backends
