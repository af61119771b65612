#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backends {

// Checks that a TrueType file is whole before the font library reads it: the library trusts every
// offset and count in the file, so a damaged or cut-off font would make it read outside the
// buffer. Checked: the table directory, the tables the library reads (head, maxp, hhea, hmtx,
// loca, glyf, cmap) within the file, every glyph's outline within its bounds, and composite
// glyphs naming existing glyphs without cycles. Outlines in CFF (OpenType "OTTO") and font
// collections are refused. On failure `error` says what is wrong.
bool CheckTrueTypeFile(const std::vector<unsigned char>& data, std::string& error);

}  // namespace backends
