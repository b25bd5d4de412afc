/*
 * Turns UTF-8 text into glyph rectangles. LayoutText decodes the string, measures each code point,
 * cuts the sequence into lines and then places the lines from top to bottom. Glyphs and advances
 * are stored in arrays parallel to the code points, so a line is just an index range into them.
 * Results are appended to the caller's vector, which is not cleared here, and they point at glyphs
 * owned elsewhere.
 */
#include "platform/gfx/TextLayout.h"

#include "platform/gfx/FontAtlas.h"

#include <algorithm>

namespace Lumora {

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. Output
// is appended to what `out` already holds.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
    constexpr uint32_t kReplacement = 0xFFFD;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Tests the index of the last byte needed: C3 A9 passes with 1 < 2, a lone C3 at the end
        // fails with 1 < 1, so the loop never reads past the text.
        bool ok = i + static_cast<size_t>(extra) < text.size();  // the sequence is complete
        for (int k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms and surrogates are as broken as a bad byte.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the minimum of 0x80 for two bytes, and ED A0 80 decodes to the
        // surrogate D800; both are refused.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(kReplacement);
            // Skips one byte, not the whole claimed sequence, so a good character after a broken
            // lead survives: E2 28 A1 gives U+FFFD, '(' and U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

namespace {

struct Line {
    size_t begin = 0;
    size_t end = 0;  // exclusive, trailing spaces included
    float width = 0.0f;
};

// A no-break space is not listed, so it never offers a place to wrap.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

void LayoutText(FontAtlas& atlas, std::string_view text, float pixelSize, const Rect& rect, TextAlignment alignment,
                std::vector<PlacedGlyph>& out) {
    if (!atlas.IsLoaded() || pixelSize <= 0.0f || text.empty()) return;
    // Scratch kept per thread, so repeated layouts reuse its memory; it must be cleared on each
    // call.
    thread_local std::vector<uint32_t> cps;
    thread_local std::vector<const AtlasGlyph*> glyphs;
    thread_local std::vector<float> advances;
    thread_local std::vector<Line> lines;
    cps.clear();
    glyphs.clear();
    advances.clear();
    lines.clear();
    DecodeUtf8(text, cps);
    const float k = pixelSize / FontAtlas::kBaseSize;
    for (size_t i = 0; i < cps.size(); ++i) {
        // A newline still gets an entry, with no glyph and no advance, to keep the arrays in step.
        const AtlasGlyph* g = cps[i] == '\n' ? nullptr : atlas.GetGlyph(cps[i]);
        glyphs.push_back(g);
        float adv = g ? g->advance * k : 0.0f;
        // Kerning is folded into the left glyph's advance, so the passes below can simply add up
        // advances.
        if (g && i + 1 < cps.size()) adv += atlas.GetKerning(cps[i], cps[i + 1]) * k;
        advances.push_back(adv);
    }

    const bool wrap = rect.width > 0.0f;
    Line line;
    size_t lastBreak = SIZE_MAX;  // index just after the last space of the line
    float widthAtBreak = 0.0f;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '\n') {
            line.end = i;
            lines.push_back(line);
            line = Line{i + 1, i + 1, 0.0f};
            lastBreak = SIZE_MAX;
            continue;
        }
        // Spaces may hang over the edge instead of wrapping. A line takes at least one character,
        // however narrow the rectangle, and the half unit absorbs rounding in the summed widths.
        if (wrap && !IsSpace(cps[i]) && line.end > line.begin && line.width + advances[i] > rect.width + 0.5f) {
            if (lastBreak != SIZE_MAX && lastBreak > line.begin) {
                // With advances of 10 and a width of 45, "aa bb" overflows at the last b: the
                // finished line keeps "aa " and width 30, and the first b moves down, so the new
                // line starts at width 10.
                Line done{line.begin, lastBreak, widthAtBreak};
                lines.push_back(done);
                line = Line{lastBreak, lastBreak, 0.0f};
                for (size_t j = lastBreak; j < i; ++j) line.width += advances[j];
            } else {
                // No space to go back to, so the line ends right before this character.
                lines.push_back(line);
                line = Line{i, i, 0.0f};
            }
            lastBreak = SIZE_MAX;
        }
        line.width += advances[i];
        line.end = i + 1;
        if (IsSpace(cps[i])) {
            lastBreak = i + 1;
            widthAtBreak = line.width;
        }
    }
    // The last line is added even when empty, so text ending in a newline counts one more line in
    // the block height.
    lines.push_back(line);

    const float lineHeight = (atlas.GetAscent() - atlas.GetDescent() + atlas.GetLineGap()) * k;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on the enum running row by row: 5 gives column 2 and row 1, the middle right.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
    if (row == 2) top = rect.y + blockHeight;
    // The visual middle of a line sits between ascent and descent, not at the line gap.
    float baseline = top - atlas.GetAscent() * k;
    for (const Line& l : lines) {
        float visible = l.width;
        // Trailing spaces are left out of the width, or a wrapped line would sit off centre or
        // short of the right edge.
        for (size_t j = l.end; j > l.begin && IsSpace(cps[j - 1]); --j) visible -= advances[j - 1];
        float x = rect.x;
        // Also works at width 0, where the text is centred on x.
        if (column == 1) x = rect.x + (rect.width - visible) * 0.5f;
        if (column == 2) x = rect.x + rect.width - visible;
        for (size_t j = l.begin; j < l.end; ++j) {
            const AtlasGlyph* g = glyphs[j];
            if (g && !g->empty) {
                out.push_back({Rect{x + g->left * k, baseline + (g->top - g->height) * k, g->width * k, g->height * k}, g});
            }
            // Runs for blank and missing glyphs too, which is how spaces open a gap.
            x += advances[j];
        }
        baseline -= lineHeight;
    }
}

}  // namespace Lumora
