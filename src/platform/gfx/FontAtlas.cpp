/*
 * Turns characters of one font into distance-field bitmaps packed on a single square image, and
 * remembers where each one landed. GetGlyph places bitmaps left to right in rows, starting a new
 * row below the tallest bitmap of the last. Load empties the image first, since cached glyphs
 * belong to the font before. BeginFrame has to run before a frame's glyph lookups, because it may
 * drop the cached glyphs and with them the pointers handed out. The dirty row range tells an
 * uploader what to send: writes widen it, ClearDirty empties it.
 */
#include "platform/gfx/FontAtlas.h"

#include "platform/log/Log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Lumora {

struct FontAtlas::Font {
    // stb's font info points into these bytes, so they must outlive it and must not be reallocated
    // after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0) {}
// Defined here because unique_ptr needs the complete Font type to delete it, and the header only
// declares it.
FontAtlas::~FontAtlas() = default;

std::optional<std::filesystem::path> FontAtlas::FindFontFile() {
    std::vector<std::filesystem::path> candidates;
    if (const char* chosen = std::getenv("LUMORA_FONT"); chosen && *chosen) candidates.emplace_back(chosen);
#ifdef __EMSCRIPTEN__
    // The web build's subset of the font, with the characters the game's texts use.
    candidates.emplace_back(kWebFontFile);
#endif
    for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        candidates.emplace_back(p);
    }
    // With an error code, a path that cannot be examined counts as not a file instead of throwing.
    std::error_code ec;
    for (const auto& c : candidates) {
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return std::nullopt;
}

bool FontAtlas::Load(const std::filesystem::path& fontFile) {
    font_.reset();
    // Done before the file is opened, so a failed load leaves an empty atlas without a font.
    Reset();
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) {
        Log::Error("[Font]: cannot read font file \"" + fontFile.string() + "\"");
        return false;
    }
    auto font = std::make_unique<Font>();
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A collection (.ttc) holds several faces; the first is the regular one.
    int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    // An empty file was given offset -1 above, so stb is not asked to parse a null buffer.
    if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        Log::Error("[Font]: \"" + fontFile.string() + "\" is not a TrueType font");
        return false;
    }
    font->scale = stbtt_ScaleForPixelHeight(&font->info, kBaseSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * font->scale;
    descent_ = static_cast<float>(descent) * font->scale;
    lineGap_ = static_cast<float>(lineGap) * font->scale;
    font_ = std::move(font);
    return true;
}

bool FontAtlas::IsLoaded() const { return font_ != nullptr; }

void FontAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    penX_ = 1;
    penY_ = 1;
    rowHeight_ = 0;
    dirtyTop_ = 0;
    // The zeroed rows must reach the texture too, so the whole height counts as changed.
    dirtyBottom_ = kSize;
    full_ = false;
}

void FontAtlas::BeginFrame() {
    // Emptying waits for this point because glyphs placed earlier in the full frame are still
    // being drawn from their old coordinates.
    if (full_) Reset();
}

void FontAtlas::ClearDirty() {
    dirtyTop_ = 0;
    dirtyBottom_ = 0;
}

float FontAtlas::GetKerning(uint32_t left, uint32_t right) const {
    if (!font_) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right))) *
           font_->scale;
}

const AtlasGlyph* FontAtlas::GetGlyph(uint32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end()) return &found->second;
    // The cache was asked first, so a full atlas still serves the glyphs it holds.
    if (!font_ || full_) return nullptr;

    const stbtt_fontinfo& info = font_->info;
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    AtlasGlyph glyph;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * font_->scale;

    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    // The outline has the value 128 and each pixel changes it by 128 / 6, about 21.3, so it
    // reaches 0 six pixels outside, at the padding's edge.
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, font_->scale, index, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
        // The extra 1 keeps a gap against bleeding under linear filtering: at penX_ 2008 a bitmap
        // 40 wide needs 2049 and goes to a new row.
        if (penX_ + w + 1 > kSize) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + h + 1 > kSize) {
            stbtt_FreeSDF(sdf, nullptr);
            // From here on new glyphs are refused, even small ones, until Reset. This one is not
            // cached, so it is tried again afterwards.
            full_ = true;
            if (!fullLogged_) Log::Warning("[Font]: the glyph atlas is full; it is rebuilt next frame");
            fullLogged_ = true;
            return nullptr;
        }
        for (int row = 0; row < h; ++row) {
            std::copy_n(sdf + static_cast<size_t>(row) * w, w, pixels_.begin() + static_cast<size_t>(penY_ + row) * kSize + penX_);
        }
        const float inv = 1.0f / static_cast<float>(kSize);
        glyph.u0 = static_cast<float>(penX_) * inv;
        glyph.v0 = static_cast<float>(penY_) * inv;
        glyph.u1 = static_cast<float>(penX_ + w) * inv;
        glyph.v1 = static_cast<float>(penY_ + h) * inv;
        glyph.left = static_cast<float>(xoff);
        // stb measures down from the baseline, so a yoff of -35 becomes a top of 35.
        glyph.top = static_cast<float>(-yoff);
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
        glyph.empty = false;
        // An empty range must be replaced, not widened: from [0, 0) the minimum would hold the top
        // at row 0.
        if (dirtyTop_ == dirtyBottom_) {
            dirtyTop_ = penY_;
            dirtyBottom_ = penY_ + h;
        } else {
            dirtyTop_ = std::min(dirtyTop_, penY_);
            dirtyBottom_ = std::max(dirtyBottom_, penY_ + h);
        }
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Glyphs without a bitmap are cached as well, with their advance. Later insertions do not move
    // map elements, so the pointer holds until Reset.
    return &glyphs_.emplace(codepoint, glyph).first->second;
}

}  // namespace Lumora
