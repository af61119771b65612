/*
 * Walks a font file's tables in the order the checks depend on. Span reads big-endian numbers from
 * a byte range and does not test bounds in its readers, so callers ask Has or a table's minimum
 * size first. Checker records where the tables lie, takes the glyph count and offset width from
 * maxp and head, walks loca and glyf with them, and looks at the character map last. The first
 * failure ends the run through Fail, which leaves the reason in the caller's string.
 */
#include "backends/gl/FontFileCheck.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>

namespace backends {

namespace {

// A byte range of the file; reads past its end report failure instead of reading.
class Span {
 public:
  // Borrows the bytes: the buffer must outlive this Span and each Sub made from it.
  Span(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t size() const { return size_; }
  // Subtracts instead of adding at + n, so huge offsets from the file cannot wrap round. With 10
  // bytes, at 8 and n 3 give 3 <= 2, which is false.
  bool Has(std::size_t at, std::size_t n) const { return at <= size_ && n <= size_ - at; }
  std::uint32_t U8(std::size_t at) const { return data_[at]; }
  // Font files are big-endian: bytes 01 02 read as 0x0102. The caller must have checked both
  // bytes.
  std::uint32_t U16(std::size_t at) const { return (std::uint32_t{data_[at]} << 8) | data_[at + 1]; }
  // The cast through int16_t restores the sign: FF FF becomes -1, not 65535.
  std::int32_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const { return (U16(at) << 16) | U16(at + 2); }
  Span Sub(std::size_t at, std::size_t n) const { return Span(data_ + at, n); }

 private:
  const unsigned char* data_;
  std::size_t size_;
};

struct Checker {
  Span file;
  std::string& error;
  std::map<std::uint32_t, Span> tables;
  // Metrics sets this and longOffsets; Outlines and Glyph rely on both, so Metrics has to run
  // before them.
  std::uint32_t glyphs = 0;
  bool longOffsets = false;

  // Returns false so that a check can set the reason and leave in one statement, or follow a
  // condition with ||.
  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  bool Directory() {
    if (!file.Has(0, 12)) return Fail("shorter than a font header");
    std::uint32_t version = file.U32(0);
    if (version == 0x4F54544F) return Fail("CFF outlines (OpenType OTTO) are not supported; use a TrueType font");
    if (version == 0x74746366) return Fail("a font collection (ttc) is not supported; use a single font");
    if (version != 0x00010000 && version != 0x74727565) return Fail("not a TrueType font");
    std::uint32_t count = file.U16(4);
    if (!file.Has(12, std::size_t{count} * 16)) return Fail("the table directory runs past the end of the file");
    for (std::uint32_t i = 0; i < count; ++i) {
      // Directory entries take 16 bytes after a 12-byte header: entry 2 starts at 44. The checksum
      // at entry + 4 is not read.
      std::size_t entry = 12 + std::size_t{i} * 16;
      std::uint32_t tag = file.U32(entry), offset = file.U32(entry + 8), length = file.U32(entry + 12);
      if (!file.Has(offset, length)) return Fail("table " + Tag(tag) + " runs past the end of the file");
      // emplace keeps the first table when a tag occurs twice.
      tables.emplace(tag, file.Sub(offset, length));
    }
    return true;
  }

  static std::string Tag(std::uint32_t tag) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((tag >> shift) & 0xFF);
    return "'" + out + "'";
  }
  static constexpr std::uint32_t Code(std::string_view tag) {
    return (std::uint32_t(tag[0]) << 24) | (std::uint32_t(tag[1]) << 16) | (std::uint32_t(tag[2]) << 8) | tag[3];
  }
  // Null means that the reason is already in `error`. Passing the size of the fixed fields as
  // `minimum` lets the caller read them without another Has.
  const Span* Table(std::string_view tag, std::size_t minimum) {
    auto it = tables.find(Code(tag));
    if (it == tables.end()) {
      Fail("it has no " + std::string(tag) + " table");
      return nullptr;
    }
    if (it->second.size() < minimum) {
      Fail("its " + std::string(tag) + " table is cut short");
      return nullptr;
    }
    return &it->second;
  }

  bool Metrics() {
    // Each lookup runs only if the one before succeeded, so `error` names the first table at fault
    // and is not overwritten.
    const Span* head = Table("head", 54);
    const Span* maxp = head ? Table("maxp", 6) : nullptr;
    const Span* hhea = maxp ? Table("hhea", 36) : nullptr;
    const Span* hmtx = hhea ? Table("hmtx", 0) : nullptr;
    if (!hmtx) return false;
    if (head->U16(18) == 0) return Fail("its units per em are 0");
    std::uint32_t format = head->U16(50);
    if (format > 1) return Fail("its glyph offset format is unknown");
    longOffsets = format == 1;
    glyphs = maxp->U16(4);
    if (glyphs == 0) return Fail("it has no glyphs");
    std::uint32_t metrics = hhea->U16(34);
    // Ruling out metrics > glyphs also keeps the unsigned subtraction below from wrapping.
    if (metrics == 0 || metrics > glyphs) return Fail("its horizontal metrics count is wrong");
    // The first `metrics` glyphs take 4 bytes each and the rest 2: 100 glyphs with 3 metrics need
    // 12 + 194 = 206 bytes.
    if (!hmtx->Has(0, std::size_t{metrics} * 4 + std::size_t{glyphs - metrics} * 2))
      return Fail("its hmtx table is cut short");
    return true;
  }

  bool Outlines() {
    const Span* loca = Table("loca", 0);
    const Span* glyf = loca ? Table("glyf", 0) : nullptr;
    if (!glyf) return false;
    const std::size_t entry = longOffsets ? 4 : 2;
    // loca holds one offset more than there are glyphs, because a glyph ends where the next one
    // starts.
    if (!loca->Has(0, (std::size_t{glyphs} + 1) * entry)) return Fail("its loca table is cut short");
    auto offset = [&](std::uint32_t i) -> std::size_t {
      // Short entries store half the byte offset: 50 stands for byte 100.
      return longOffsets ? loca->U32(i * 4) : std::size_t{loca->U16(i * 2)} * 2;
    };
    std::vector<std::vector<std::uint32_t>> components(glyphs);
    for (std::uint32_t g = 0; g < glyphs; ++g) {
      std::size_t from = offset(g), to = offset(g + 1);
      if (to < from || to > glyf->size()) return Fail("glyph " + std::to_string(g) + " lies outside the glyf table");
      if (to == from) continue;  // an empty glyph, such as a space
      // On failure the reason Glyph left in `error` is copied into the longer message before Fail
      // replaces it.
      if (!Glyph(glyf->Sub(from, to - from), components[g]))
        return Fail("glyph " + std::to_string(g) + " is damaged: " + error);
    }
    // Composite glyphs are read recursively: no cycles, and a bounded depth.
    std::vector<int> depth(glyphs, -1);  // -1 unvisited, -2 being visited
    for (std::uint32_t g = 0; g < glyphs; ++g)
      if (Depth(g, components, depth) < 0)
        return Fail("composite glyph " + std::to_string(g) + " refers to itself or is nested too deeply");
    return true;
  }

  // The nesting of a glyph's components, or -1 for a cycle or nesting deeper than 8.
  static int Depth(std::uint32_t g, const std::vector<std::vector<std::uint32_t>>& components,
                   std::vector<int>& depth) {
    // A finished glyph keeps its result, so a component shared by many glyphs is walked once.
    if (depth[g] >= 0) return depth[g];
    // Meeting a glyph that is still being visited means that its components lead back to it.
    if (depth[g] == -2) return -1;
    depth[g] = -2;
    int deepest = 0;
    for (std::uint32_t c : components[g]) {
      int d = Depth(c, components, depth);
      // A component nested 7 deep makes this glyph 8, the deepest accepted; one at 8 is refused.
      if (d < 0 || d >= 8) return -1;
      deepest = std::max(deepest, d + 1);
    }
    return depth[g] = deepest;
  }

  // Checks one outline. A simple glyph leaves `parts` empty; a composite one adds its component
  // indices, which Outlines later follows to find cycles.
  bool Glyph(Span glyph, std::vector<std::uint32_t>& parts) {
    if (!glyph.Has(0, 10)) return Fail("shorter than its header");
    std::int32_t contours = glyph.S16(0);
    if (contours >= 0) {
      std::size_t at = 10;
      if (!glyph.Has(at, std::size_t(contours) * 2 + 2)) return Fail("its contour ends run past it");
      std::uint32_t points = 0;
      for (std::int32_t c = 0; c < contours; ++c) {
        // The file stores the index of each contour's last point, so adding 1 gives the points so
        // far: ends 3 and 7 mean 8 points.
        std::uint32_t end = glyph.U16(at + std::size_t(c) * 2) + 1;
        if (end < points) return Fail("its contour ends go backwards");
        points = end;
      }
      at += std::size_t(contours) * 2;
      std::size_t instructions = glyph.U16(at);
      // This may step past the glyph's end; the next Has catches that, since it tests the start as
      // well as the length.
      at += 2 + instructions;
      std::size_t xBytes = 0, yBytes = 0;
      for (std::uint32_t p = 0; p < points;) {
        if (!glyph.Has(at, 1)) return Fail("its point flags run past it");
        std::uint32_t flags = glyph.U8(at++);
        std::uint32_t repeat = 1;
        if (flags & 8) {
          if (!glyph.Has(at, 1)) return Fail("its point flags run past it");
          repeat += glyph.U8(at++);
        }
        // A repeat count may claim more points than are left; the surplus is ignored so that the
        // byte totals fit the real points.
        repeat = std::min(repeat, points - p);
        // A coordinate takes one byte if its short flag is set, none if it repeats the last value,
        // else two. Flags of 0 repeated 3 times cover 4 points and add 8 bytes to each axis.
        xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
        yBytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
        p += repeat;
      }
      if (!glyph.Has(at, xBytes + yBytes)) return Fail("its coordinates run past it");
      return true;
    }
    if (contours != -1) return Fail("its contour count is negative");
    for (std::size_t at = 10;;) {
      if (!glyph.Has(at, 4)) return Fail("a component runs past it");
      std::uint32_t flags = glyph.U16(at), index = glyph.U16(at + 2);
      if (index >= glyphs) return Fail("a component names glyph " + std::to_string(index) + ", which does not exist");
      parts.push_back(index);
      // After flags and index come the two arguments, as words or bytes, then at most one
      // transform: 2 bytes for one scale, 4 for two, 8 for a full matrix.
      at += 4 + ((flags & 1) ? 4 : 2);
      if (flags & 8) at += 2;
      else if (flags & 64)
        at += 4;
      else if (flags & 128)
        at += 8;
      if (!glyph.Has(0, at)) return Fail("a component runs past it");
      // Bit 32 announces another component; without it the list ends here.
      if (!(flags & 32)) return true;
    }
  }

  bool CharacterMap() {
    const Span* cmap = Table("cmap", 4);
    if (!cmap) return false;
    std::uint32_t count = cmap->U16(2);
    if (!cmap->Has(4, std::size_t{count} * 8)) return Fail("its cmap table is cut short");
    for (std::uint32_t i = 0; i < count; ++i) {
      // Each 8-byte record keeps its subtable's offset in the last 4 bytes, counted from the start
      // of cmap.
      std::size_t offset = cmap->U32(4 + std::size_t{i} * 8 + 4);
      if (!cmap->Has(offset, 4)) return Fail("a cmap subtable lies outside the table");
      std::uint32_t format = cmap->U16(offset);
      std::size_t length = format >= 8 ? (cmap->Has(offset, 8) ? cmap->U32(offset + 4) : 0) : cmap->U16(offset + 2);
      if (length < 4 || !cmap->Has(offset, length)) return Fail("a cmap subtable runs past the table");
      Span sub = cmap->Sub(offset, length);
      if (!Subtable(format, sub)) return false;
    }
    return true;
  }

  bool Subtable(std::uint32_t format, Span sub) {
    switch (format) {
      case 0: return sub.Has(6, 256) || Fail("a cmap subtable is cut short");
      case 6:
        return (sub.Has(6, 4) && sub.Has(10, std::size_t{sub.U16(8)} * 2)) || Fail("a cmap subtable is cut short");
      case 4: {
        if (!sub.Has(6, 8)) return Fail("a cmap subtable is cut short");
        std::size_t segments = sub.U16(6) / 2;
        // Four arrays follow one another, with 2 unused bytes after the first. Three segments put
        // ends at 14, starts at 22, deltas at 28 and ranges at 34.
        std::size_t ends = 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                    ranges = deltas + segments * 2;
        if (!sub.Has(ranges, segments * 2)) return Fail("a cmap subtable is cut short");
        // The library's binary search steps by these: they must stay inside the segment list.
        if (sub.U16(8) / 2 > segments || sub.U16(12) / 2 > segments || sub.U16(10) > 15)
          return Fail("a cmap subtable's search fields are wrong");
        for (std::size_t s = 0; s < segments; ++s) {
          std::uint32_t end = sub.U16(ends + s * 2), start = sub.U16(starts + s * 2);
          std::uint32_t range = sub.U16(ranges + s * 2);
          // With a range of 0 the glyph comes from the delta alone, so there is no array entry to
          // check.
          if (range == 0 || end < start) continue;
          // The range counts from its own position in the file. With three segments, s = 1, range
          // 4 and characters 65 to 70, the last entry is at 34 + 2 + 4 + 10 = 50.
          std::size_t last = ranges + s * 2 + range + std::size_t{end - start} * 2;
          if (!sub.Has(last, 2)) return Fail("a cmap segment points outside its subtable");
        }
        return true;
      }
      case 12:
      case 13:
        // Groups of 12 bytes start at 16, after their count at 12.
        return (sub.Has(12, 4) && sub.Has(16, std::size_t{sub.U32(12)} * 12)) || Fail("a cmap subtable is cut short");
      default: return true;  // not read by the font library
    }
  }
};

}  // namespace

// The && chain stops at the first failure, so later checks run only on tables that the earlier
// ones accepted.
bool CheckTrueTypeFile(const std::vector<unsigned char>& data, std::string& error) {
  Checker checker{Span(data.data(), data.size()), error, {}};
  return checker.Directory() && checker.Metrics() && checker.Outlines() && checker.CharacterMap();
}

}  // namespace backends
