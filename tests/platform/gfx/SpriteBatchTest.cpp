#include "platform/gfx/SpriteBatch.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// The UI pass is a handful of draw calls because quads only split where the clip changes.
TEST(SpriteBatch, QuadsShareADrawUntilTheClipChanges) {
    SpriteBatch batch;
    const SpriteStyle plain = SpriteStyleFromName("");
    batch.AddRect({0, 0, 10, 10}, Color::White(), plain);
    batch.AddRect({10, 0, 10, 10}, Color::White(), SpriteStyleFromName("rounded"));
    batch.SetClip(Rect{0, 0, 50, 50});
    batch.AddRect({0, 0, 5, 5}, Color::White(), plain);
    batch.AddRect({0, 0, 5, 5}, Color::White(), plain);
    batch.SetClip(std::nullopt);
    batch.AddRect({0, 0, 5, 5}, Color::White(), plain);
    // Invisible or empty rectangles cost nothing.
    batch.AddRect({0, 0, 5, 5}, Color::Clear(), plain);
    batch.AddRect({0, 0, 0, 5}, Color::White(), plain);
    ASSERT_EQ(batch.Segments().size(), 3u);
    EXPECT_EQ(batch.Segments()[0].indexCount, 12u);
    EXPECT_EQ(batch.Segments()[1].indexCount, 12u);
    EXPECT_TRUE(batch.Segments()[1].clip.has_value());
    EXPECT_EQ(batch.Segments()[2].indexCount, 6u);
    EXPECT_EQ(batch.QuadCount(), 5u);
    batch.Clear();
    EXPECT_TRUE(batch.Segments().empty());
}

// A stretched texture's cell: each corner keeps its own colour, for the GPU to blend.
TEST(SpriteBatch, AColorRectCarriesOneColourPerCorner) {
    SpriteBatch batch;
    const Color corners[4] = {Color::Red(), Color::White(), Color(0, 0, 1, 1), Color(0, 0, 0, 0.5f)};
    batch.AddColorRect({10, 20, 4, 6}, corners);
    ASSERT_EQ(batch.QuadCount(), 1u);
    const auto& v = batch.Vertices();
    EXPECT_EQ(v[0].x, 10.0f);
    EXPECT_EQ(v[0].y, 20.0f);
    EXPECT_EQ(v[2].x, 14.0f);
    EXPECT_EQ(v[2].y, 26.0f);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[1].g, 255);
    EXPECT_EQ(v[2].b, 255);
    EXPECT_EQ(v[2].r, 0);
    EXPECT_EQ(v[3].a, 128);
    const Color clear[4] = {Color::Clear(), Color::Clear(), Color::Clear(), Color::Clear()};
    batch.AddColorRect({0, 0, 4, 4}, clear);  // nothing to see
    EXPECT_EQ(batch.QuadCount(), 1u);
}

TEST(SpriteBatch, NamedSpritesPickTheirShapes) {
    EXPECT_EQ(SpriteStyleFromName("circle").shape, SpriteShape::Ellipse);
    EXPECT_FLOAT_EQ(SpriteStyleFromName("pill").cornerFraction, 1.0f);
    EXPECT_EQ(SpriteStyleFromName("pause").icon, SpriteIcon::Pause);
    EXPECT_EQ(SpriteStyleFromName("video").icon, SpriteIcon::Video);
    EXPECT_EQ(SpriteStyleFromName("upgrade_health").icon, SpriteIcon::Cross);
    EXPECT_TRUE(SpriteStyleFromName("button_disabled").known);
    SpriteStyle unknown = SpriteStyleFromName("dragon");
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.shape, SpriteShape::Rect);
    // The pause icon adds its two bars to the button's own quad.
    SpriteBatch batch;
    batch.AddRect({0, 0, 100, 100}, Color::White(), SpriteStyleFromName("pause"));
    EXPECT_EQ(batch.QuadCount(), 3u);
}

}  // namespace
}  // namespace Lumora
