/*
 * Follows text from UTF-8 bytes to placed glyph rectangles. Decoding is checked against exact code
 * points, a failed font load against its log lines and an empty layout, and layout itself with
 * whichever font the machine offers. Because that font varies, the layout tests compare positions
 * and row counts within tolerances rather than exact pixels.
 */
#include "platform/gfx/FontAtlas.h"
#include "platform/gfx/TextLayout.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Lumora {
namespace {

TEST(DecodeUtf8, DecodesAndReplacesBrokenSequencesWithoutLosingTheRest) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint32_t> expected;
    };
    // A broken sequence gives one 0xFFFD for each of its bytes, not one for the whole: "a\xE5\x85"
    // starts a three-byte character that never ends and yields 'a' and two replacements. The
    // overlong and surrogate rows have well-formed lead and continuation bytes but encode values
    // UTF-8 forbids, so they are replaced too, and the character after them survives.
    const Case cases[] = {
        {"ascii", "+12", {'+', '1', '2'}},
        {"chinese", "关卡 1", {0x5173, 0x5361, ' ', '1'}},
        {"four bytes", "\xF0\x9F\x99\x82", {0x1F642}},
        {"truncated at the end", "a\xE5\x85", {'a', 0xFFFD, 0xFFFD}},
        {"stray continuation", "\x80x", {0xFFFD, 'x'}},
        {"overlong slash", "\xC0\xAFz", {0xFFFD, 0xFFFD, 'z'}},
        {"surrogate", "\xED\xA0\x80!", {0xFFFD, 0xFFFD, 0xFFFD, '!'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> out;
        DecodeUtf8(c.text, out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(FontAtlas, AFileThatIsNotAFontIsLoggedAndTextsDrawNothing) {
    const Testing::ScratchFolder folder("font");
    const std::filesystem::path file = folder / "not-a-font.ttf";
    std::ofstream(file) << "hello";
    LogCapture capture;
    FontAtlas atlas;
    EXPECT_FALSE(atlas.Load(file));
    EXPECT_TRUE(capture.ContainsSubstring("is not a TrueType font"));
    // Nothing was written under this name, so the load fails at reading, before the contents
    // matter, and logs a different message.
    EXPECT_FALSE(atlas.Load(file.string() + ".missing"));
    EXPECT_TRUE(capture.ContainsSubstring("cannot read font file"));
    std::vector<PlacedGlyph> glyphs;
    // Layout must accept an atlas that has no font and place nothing.
    LayoutText(atlas, "关卡 1", 40.0f, Rect{0, 0, 200, 50}, TextAlignment::MiddleCenter, glyphs);
    EXPECT_TRUE(glyphs.empty());
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so a machine without a font reports a
    // skip instead of failures. A font that is found but does not load is a failure.
    void SetUp() override {
        std::optional<std::filesystem::path> font = FontAtlas::FindFontFile();
        if (!font) GTEST_SKIP() << "no font installed";
        ASSERT_TRUE(atlas_.Load(*font));
    }
    std::vector<PlacedGlyph> Layout(std::string_view text, const Rect& rect, TextAlignment alignment, float size = 40.0f) {
        std::vector<PlacedGlyph> out;
        LayoutText(atlas_, text, size, rect, alignment, out);
        return out;
    }
    // Union of the glyph rectangles. With no glyphs the starting values remain and the size comes
    // out negative, so check the list first where emptiness is possible.
    static Rect Bounds(const std::vector<PlacedGlyph>& glyphs) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PlacedGlyph& g : glyphs) {
            x0 = std::min(x0, g.rect.x);
            y0 = std::min(y0, g.rect.y);
            x1 = std::max(x1, g.rect.x + g.rect.width);
            y1 = std::max(y1, g.rect.y + g.rect.height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    FontAtlas atlas_;
};

TEST_F(TextLayoutTest, ChineseLabelIsCentredInItsRectangle) {
    const Rect rect{100, 200, 600, 120};
    std::vector<PlacedGlyph> glyphs = Layout("关卡 1", rect, TextAlignment::MiddleCenter, 64.0f);
    ASSERT_EQ(glyphs.size(), 3u) << "the space draws nothing";
    Rect b = Bounds(glyphs);
    // The rectangle's centre is 100 + 600 / 2 = 400 across and 200 + 120 / 2 = 260 down.
    EXPECT_NEAR(b.x + b.width * 0.5f, 400.0f, 12.0f);
    EXPECT_NEAR(b.y + b.height * 0.5f, 260.0f, 14.0f);
    EXPECT_GT(b.height, 35.0f);
    // Left and right alignment move the same line to the edges.
    EXPECT_NEAR(Bounds(Layout("关卡 1", rect, TextAlignment::MiddleLeft, 64.0f)).x, 100.0f, 10.0f);
    Rect right = Bounds(Layout("关卡 1", rect, TextAlignment::MiddleRight, 64.0f));
    EXPECT_NEAR(right.x + right.width, 700.0f, 10.0f);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndBeforeWhatWouldOverflow) {
    // Counts rows by the glyphs' y + height edge: an edge within 15 units of one already stored
    // belongs to that row. Edges at 30, 32 and 75 make two rows. A letter reaching further than
    // that from its neighbours would count as a row of its own.
    auto rows = [](const std::vector<PlacedGlyph>& glyphs) {
        std::vector<float> tops;
        for (const PlacedGlyph& g : glyphs) {
            float top = g.rect.y + g.rect.height;
            if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::fabs(t - top) < 15.0f; })) tops.push_back(top);
        }
        return tops.size();
    };
    // A width of zero does not wrap: only the newline breaks, giving two rows rather than one per
    // letter.
    EXPECT_EQ(rows(Layout("AB\nCD", Rect{0, 0, 0, 100}, TextAlignment::UpperLeft)), 2u);
    EXPECT_EQ(rows(Layout("AAAA BBBB", Rect{0, 0, 1000, 100}, TextAlignment::UpperLeft)), 1u);
    std::vector<PlacedGlyph> words = Layout("AAAA BBBB", Rect{0, 0, 130, 100}, TextAlignment::UpperLeft);
    EXPECT_EQ(rows(words), 2u) << "breaks at the space";
    // The space places no glyph, so indices 0 to 3 are the A's and 4 is the first B.
    EXPECT_LT(words[4].rect.x, 20.0f) << "the second word starts its own line";
    // Chinese has no spaces: it breaks between characters and keeps every one inside.
    std::vector<PlacedGlyph> chinese = Layout("看视频复活看视频复活", Rect{0, 0, 170, 100}, TextAlignment::UpperLeft);
    EXPECT_EQ(chinese.size(), 10u);
    // At size 40 a full-width character takes about 40 units, so four fit in 170 and ten need
    // three rows.
    EXPECT_GE(rows(chinese), 3u);
    for (const PlacedGlyph& g : chinese) EXPECT_LE(g.rect.x + g.rect.width, 175.0f);
}

}  // namespace
}  // namespace Lumora
