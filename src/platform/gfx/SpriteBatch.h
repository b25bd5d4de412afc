#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Lumora {

// How the fragment shader fills a quad.
enum class SpriteShape : uint8_t {
    Rect = 0,   // rounded rectangle (radius 0: a plain one)
    Glyph = 1,  // distance-field glyph from the font atlas, with an optional outline
    Ellipse = 2,
    Soft = 3,   // round blob fading to its edge (shadows, particles)
    Ring = 4,
};

// A symbol drawn over a sprite's shape.
enum class SpriteIcon : uint8_t { None, Pause, Cross, Bullet, Bullets, Video };

// A named sprite: the shapes the renderer draws instead of image files.
struct SpriteStyle {
    SpriteShape shape = SpriteShape::Rect;
    float cornerFraction = 0.0f;  // corner radius over half the shorter side (1: a pill)
    SpriteIcon icon = SpriteIcon::None;
    bool known = true;
};

// "" (plain), "rounded", "panel", "button..." (any button), "pill", "bar", "circle", "coin",
// "ring", "soft", "shadow", "pause", "video" (the badge of a reward-video control), and the upgrade icons "upgrade_health", "upgrade_damage",
// "upgrade_fire_rate". Unknown names draw a rounded rectangle and say so in `known`.
SpriteStyle SpriteStyleFromName(std::string_view name);

// One vertex of the merged buffer the UI, texts, particles, trails and shadows share.
struct SpriteVertex {
    float x, y, z;
    float u, v;       // glyphs: atlas coordinates; shapes: position in the quad, in its units
    uint8_t r, g, b, a;
    float shape;      // SpriteShape
    float param;      // rect: corner radius; glyph: outline width in distance units
    float halfWidth;  // the quad's half size in the units of u, v
    float halfHeight;
};

// A run of quads drawn with one call: they share a clip rectangle (screen pixels).
struct SpriteSegment {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::optional<Rect> clip;
};

// Collects the quads of one pass into one vertex and index list, split only where the clip
// changes, so a whole pass is a handful of draw calls. CPU only.
class SpriteBatch {
public:
    void Clear();
    void SetClip(const std::optional<Rect>& clip);

    // A screen or world quad given by its four corners (bottom-left, bottom-right, top-right,
    // top-left), filled as `shape`. `halfSize` is the quad's half width and height in the
    // units `radius` is given in.
    void AddShape(const Vec3 corners[4], const Color& color, SpriteShape shape, float radius, float halfWidth, float halfHeight);
    // A flat rectangle at depth z (screen pass).
    void AddRect(const Rect& rect, const Color& color, const SpriteStyle& style, float z = 0.0f);
    // A plain rectangle whose colour blends between its corners (bottom-left, bottom-right,
    // top-right, top-left): one cell of a stretched texture.
    void AddColorRect(const Rect& rect, const Color corners[4], float z = 0.0f);
    void AddGlyph(const Vec3 corners[4], float u0, float v0, float u1, float v1, const Color& color, float outline);

    const std::vector<SpriteVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<SpriteSegment>& Segments() const { return segments_; }
    size_t QuadCount() const { return vertices_.size() / 4; }

private:
    void PushQuad(const SpriteVertex v[4]);
    void AddIcon(const Rect& rect, const Color& color, SpriteIcon icon, float z);

    std::vector<SpriteVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SpriteSegment> segments_;
    std::optional<Rect> clip_;
};

}  // namespace Lumora
