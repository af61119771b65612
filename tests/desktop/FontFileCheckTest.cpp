/*
 * Feeds the TrueType checker an intact font and then damaged copies of it, and expects each copy
 * to be refused with a matching reason. The damage is made in memory: small helpers find a table's
 * directory entry and read or overwrite the big-endian numbers it leads to. A last test writes a
 * truncated font to disk and expects the atlas loader to return null with an error that names the
 * path.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/gl/FontAtlas.h"
#include "backends/gl/FontFileCheck.h"
#include "support/RunFolder.h"

namespace desktoptest {
namespace {

using ::testing::HasSubstr;

// An unopened file gives an empty vector, which the size assertion in the first test turns into a
// clear message.
std::vector<unsigned char> Bundled() {
  std::ifstream file(backends::FontAtlas::FindDefaultFont(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Big-endian, so bytes 00 01 00 00 give 65536. The caller must keep `at + 3` inside the data.
std::uint32_t U32(const std::vector<unsigned char>& d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}
void PutU32(std::vector<unsigned char>& d, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
// The directory entry of table `tag`, or 0.
std::size_t Entry(const std::vector<unsigned char>& d, const char* tag) {
  // The table count is a 16-bit number at byte 4. Entries of 16 bytes follow from byte 12: tag,
  // checksum, offset (+8), length (+12).
  std::size_t count = (std::size_t{d[4]} << 8) | d[5];
  for (std::size_t i = 0; i < count; ++i)
    if (std::string(d.begin() + 12 + i * 16, d.begin() + 16 + i * 16) == tag) return 12 + i * 16;
  return 0;
}

TEST(FontFileCheck, DamagedFontsAreRefusedBeforeTheFontLibraryReadsThem) {
  const std::vector<unsigned char> good = Bundled();
  ASSERT_GT(good.size(), 10000u) << "the bundled font (fonts-dejavu-core) is needed";
  std::string error;
  // The intact font must pass first, or the refusals below would prove nothing.
  ASSERT_TRUE(backends::CheckTrueTypeFile(good, error)) << error;

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* why;
  };
  std::vector<Case> cases;
  const std::size_t directory = 12 + 16 * ((std::size_t{good[4]} << 8) | good[5]);
  cases.push_back({"header and table directory only", {good.begin(), good.begin() + directory}, "past the end"});
  cases.push_back({"cut off half-way", {good.begin(), good.begin() + good.size() / 2}, "past the end"});
  cases.push_back({"empty", {}, "shorter"});
  {
    // The glyph table said to be a few bytes long: every outline lies outside it.
    std::vector<unsigned char> bytes = good;
    PutU32(bytes, Entry(bytes, "glyf") + 12, 16);
    cases.push_back({"glyf cut short", bytes, "outside the glyf table"});
  }
  {
    std::vector<unsigned char> bytes = good;
    std::size_t glyf = U32(bytes, Entry(bytes, "glyf") + 8);
    std::size_t loca = U32(bytes, Entry(bytes, "loca") + 8);
    // The low byte of head's indexToLocFormat: 1 means 32-bit glyph offsets, 0 means 16-bit ones
    // stored halved, hence the `* 2` below (a stored 288 is byte 576).
    bool longOffsets = bytes[U32(bytes, Entry(bytes, "head") + 8) + 51] == 1;
    // The first glyph with an outline claims 30000 contours.
    for (std::size_t g = 0;; ++g) {
      std::size_t from = longOffsets ? U32(bytes, loca + g * 4)
                                     : ((std::size_t{bytes[loca + g * 2]} << 8) | bytes[loca + g * 2 + 1]) * 2;
      std::size_t to = longOffsets ? U32(bytes, loca + g * 4 + 4)
                                   : ((std::size_t{bytes[loca + g * 2 + 2]} << 8) | bytes[loca + g * 2 + 3]) * 2;
      // Equal neighbouring offsets mean a glyph without an outline, such as a space.
      if (to > from) {
        // 0x7530 is 30000, written over the contour count that opens the glyph's data.
        bytes[glyf + from] = 0x75;
        bytes[glyf + from + 1] = 0x30;
        break;
      }
    }
    cases.push_back({"a glyph with more contours than bytes", bytes, "is damaged"});
  }
  {
    std::vector<unsigned char> bytes = good;
    bytes[Entry(bytes, "cmap")] = 'x';  // the table is no longer found
    cases.push_back({"no character map", bytes, "no cmap table"});
  }
  for (const Case& c : cases) {
    EXPECT_FALSE(backends::CheckTrueTypeFile(c.bytes, error)) << c.name;
    EXPECT_THAT(error, HasSubstr(c.why)) << c.name;
  }
}

TEST(FontFileCheck, LoadingADamagedFontIsAnErrorNamingIt) {
  const std::vector<unsigned char> good = Bundled();
  const std::string path = testsupport::RunPath("truncated.ttf").string();
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 400);
  std::string error;
  EXPECT_EQ(backends::FontAtlas::Load(path, error), nullptr);
  EXPECT_THAT(error, HasSubstr("font '" + path + "' cannot be used"));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace desktoptest
