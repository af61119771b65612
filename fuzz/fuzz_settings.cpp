// A settings file (settings/NAME.json) read with the content folder, then by the game's settings
// reader (the ad accounts and store addresses live there).
#include "FuzzContent.h"
#include "platform/content/ContentLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = fuzz::ContentCopy();
  const std::filesystem::path file = folder / "settings" / "ads.json";
  static const std::string original = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  fuzz::WriteFile(file, data, size);
  engine::ContentError error;
  if (auto library = engine::ContentLibrary::Open(folder.string(), fuzz::Registry(), error))
    game::ReadGameSettings(library->settings(), error);
  fuzz::WriteFile(file, reinterpret_cast<const std::uint8_t*>(original.data()), original.size());
  return 0;
}
