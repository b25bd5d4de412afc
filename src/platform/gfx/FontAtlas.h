#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Lumora {

// One glyph in the atlas. Metrics are in pixels at the atlas's base size, y up from the
// baseline; the bitmap is a signed distance field (0.5 on the outline), so one atlas serves
// every text size and gives outlines for free.
struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v0 at the glyph's top
    float left = 0;                        // bitmap's left edge from the pen
    float top = 0;                         // bitmap's top edge above the baseline
    float width = 0;
    float height = 0;
    float advance = 0;
    bool empty = true;  // nothing to draw (a space)
};

// A glyph atlas over one TrueType font, filled on demand: a glyph is rasterised the first time
// a text asks for it. CPU side only; the renderer uploads the rows that changed.
class FontAtlas {
public:
    static constexpr float kBaseSize = 48.0f;  // pixel height glyphs are rasterised at
    static constexpr int kPadding = 6;         // distance-field margin around each glyph
    static constexpr int kSize = 2048;         // atlas width and height
    // Where the web build's program finds its font (a subset made when the site is built).
    static constexpr const char* kWebFontFile = "/fonts/lumora.ttf";

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The first font file that exists: $LUMORA_FONT, then (web build) kWebFontFile, then the
    // usual places of fonts that cover Chinese, then a Latin fallback. Nothing when none exists.
    static std::optional<std::filesystem::path> FindFontFile();

    // False (and a logged error) when the file cannot be read or is not a font; texts then draw
    // nothing, and the game goes on.
    bool Load(const std::filesystem::path& fontFile);
    bool IsLoaded() const;

    // The glyph of a code point, rasterised now if needed. A code point the font lacks gives
    // its "missing" glyph; nullptr when no font is loaded or the atlas is full (logged once; it
    // is emptied at the next BeginFrame).
    const AtlasGlyph* GetGlyph(uint32_t codepoint);
    float GetKerning(uint32_t left, uint32_t right) const;
    float GetAscent() const { return ascent_; }
    float GetDescent() const { return descent_; }
    float GetLineGap() const { return lineGap_; }

    // Empties a full atlas before the frame's texts ask for glyphs again.
    void BeginFrame();

    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Rows changed since the last call to ClearDirty: [dirtyTop, dirtyBottom); empty when equal.
    int DirtyTop() const { return dirtyTop_; }
    int DirtyBottom() const { return dirtyBottom_; }
    void ClearDirty();
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Font;
    void Reset();

    std::unique_ptr<Font> font_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
    float ascent_ = 0;
    float descent_ = 0;
    float lineGap_ = 0;
    int penX_ = 1;
    int penY_ = 1;
    int rowHeight_ = 0;
    int dirtyTop_ = 0;
    int dirtyBottom_ = 0;
    bool full_ = false;
    bool fullLogged_ = false;
};

}  // namespace Lumora
