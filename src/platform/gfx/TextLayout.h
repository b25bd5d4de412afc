#pragma once

#include "platform/math/Rect.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Lumora {

class FontAtlas;
struct AtlasGlyph;

// One glyph placed by the layout: its rectangle (y up) and its atlas coordinates.
struct PlacedGlyph {
    Rect rect;
    const AtlasGlyph* glyph = nullptr;
};

// Decodes UTF-8; a malformed or truncated sequence yields U+FFFD and decoding goes on at the
// next byte, so broken authored text still shows what it can.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

// Lays `text` out in `rect` at `pixelSize`, aligned as asked. Lines break at '\n' and, when
// the rectangle has a width, before a word (or, in scripts without spaces, a character) that
// would overflow it. Coordinates are in the rectangle's space, y up.
void LayoutText(FontAtlas& atlas, std::string_view text, float pixelSize, const Rect& rect, TextAlignment alignment,
                std::vector<PlacedGlyph>& out);

}  // namespace Lumora
