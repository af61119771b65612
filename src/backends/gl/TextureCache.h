#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace backends {

// GL textures by the names content gives (MeshRenderer.texture, SpriteRenderer.sprite,
// Image.sprite), read once from `<folder>/NAME.png` (or .jpg), v = 0 at the bottom of the picture.
// A name without a readable file logs one warning and draws as plain colour (id 0). Needs a
// current GL context for its whole life.
class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 for an empty name or one that does not load.
  unsigned Get(std::string_view name);
  // A texture made from RGBA pixels whose first row is v = 0; owned by the cache.
  unsigned Upload(const std::uint8_t* rgba, int width, int height, bool mipmaps);
  // Low memory: deletes the textures read from files (Get reads them again when next asked);
  // uploaded ones stay. Ids from Get before this are stale.
  void DropNamed();

 private:
  std::filesystem::path folder_;
  std::unordered_map<std::string, unsigned> byName_;
  std::vector<unsigned> owned_;
};

}  // namespace backends
