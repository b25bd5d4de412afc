/*
 * Turns shapes, flat rectangles, icons and glyphs into one vertex list and one index list that a
 * renderer can upload as they are. The Add methods work out corners, local coordinates and byte
 * colours, then hand four vertices to PushQuad, the one place that grows the lists. SetClip only
 * stores a rectangle; PushQuad compares it with the last segment's and opens a new segment when
 * they differ. Quads keep the order they were added in, so callers layer things by adding the
 * lower one first.
 */
#include "platform/gfx/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace Lumora {
namespace {

// Clamps before scaling because the cast would wrap: 1.06 gives 255, where 270 would have become
// 14. Rounds to nearest, so 0.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// No clip at all differs from any rectangle, even an empty one. The comparison is exact: a tiny
// difference costs one more segment but never draws with the wrong clip.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

}  // namespace

SpriteStyle SpriteStyleFromName(std::string_view name) {
    SpriteStyle s;
    if (name.empty() || name == "rect" || name == "square") return s;
    // Set for every name past the plain ones, so icon badges and unknown names come out as rounded
    // rectangles unless a branch below changes it.
    s.cornerFraction = 0.35f;
    // Empty on purpose: the style is already right, and the branch keeps these names from reaching
    // the last else, which would mark them unknown.
    if (name == "rounded" || name == "panel" || name.starts_with("button")) {
    } else if (name == "pill" || name == "bar") {
        s.cornerFraction = 1.0f;
    } else if (name == "circle" || name == "coin" || name == "dot") {
        s.shape = SpriteShape::Ellipse;
    } else if (name == "ring") {
        s.shape = SpriteShape::Ring;
    } else if (name == "soft" || name == "shadow") {
        s.shape = SpriteShape::Soft;
    } else if (name == "pause") {
        s.icon = SpriteIcon::Pause;
    } else if (name == "upgrade_health" || name == "health") {
        s.icon = SpriteIcon::Cross;
    } else if (name == "upgrade_damage" || name == "damage") {
        s.icon = SpriteIcon::Bullet;
    } else if (name == "upgrade_fire_rate" || name == "fire_rate") {
        s.icon = SpriteIcon::Bullets;
    } else if (name == "video") {
        s.icon = SpriteIcon::Video;
    } else {
        s.known = false;
    }
    return s;
}

// Empties the lists but keeps their memory for the next pass. The clip goes too, or the last one
// set would cut the first quads of the next pass.
void SpriteBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    segments_.clear();
    clip_.reset();
}

// Affects only quads added afterwards. Setting a clip and adding nothing leaves no empty segment
// behind.
void SpriteBatch::SetClip(const std::optional<Rect>& clip) { clip_ = clip; }

void SpriteBatch::PushQuad(const SpriteVertex v[4]) {
    if (segments_.empty() || !SameClip(segments_.back().clip, clip_)) {
        segments_.push_back({static_cast<uint32_t>(indices_.size()), 0, clip_});
    }
    // Read before the insert, so it is the index of this quad's first vertex. The third quad has
    // base 8 and indices 8, 9, 10 and 8, 10, 11: two triangles sharing the diagonal, which needs
    // the corners to run around the quad in order.
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + 4);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    segments_.back().indexCount += 6;
}

void SpriteBatch::AddShape(const Vec3 corners[4], const Color& color, SpriteShape shape, float radius, float halfWidth,
                           float halfHeight) {
    // Invisible quads stop here, before they could open a segment and cost a draw call.
    if (color.a <= 0.0f) return;
    static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i) {
        // The local coordinates run from the quad's centre: a 100 by 40 shape gets u from -50 to
        // 50 and v from -20 to 20, in the same units as the radius.
        v[i] = SpriteVertex{corners[i].x, corners[i].y, corners[i].z, kSigns[i][0] * halfWidth, kSigns[i][1] * halfHeight,
                            ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a),
                            static_cast<float>(shape), radius, halfWidth, halfHeight};
    }
    PushQuad(v);
}

void SpriteBatch::AddRect(const Rect& rect, const Color& color, const SpriteStyle& style, float z) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const Vec3 corners[4] = {{rect.x, rect.y, z},
                             {rect.x + rect.width, rect.y, z},
                             {rect.x + rect.width, rect.y + rect.height, z},
                             {rect.x, rect.y + rect.height, z}};
    float hw = rect.width * 0.5f;
    float hh = rect.height * 0.5f;
    // Taken from the shorter half side, so corners never outgrow the rectangle for fractions up to
    // 1: at 100 by 40, 0.35 gives 7 and a pill gives 20.
    float radius = style.cornerFraction * std::min(hw, hh);
    AddShape(corners, color, style.shape, radius, hw, hh);
    // Added after the shape at the same z, so the order of the quads is what puts the symbol on
    // top.
    if (style.icon != SpriteIcon::None) AddIcon(rect, color, style.icon, z);
}

void SpriteBatch::AddColorRect(const Rect& rect, const Color corners[4], float z) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // One visible corner is enough to keep the quad, since its colour still blends across the
    // rest.
    if (corners[0].a <= 0.0f && corners[1].a <= 0.0f && corners[2].a <= 0.0f && corners[3].a <= 0.0f) return;
    static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Color& c = corners[i];
        // Sign plus one is 0 or 2, so times the half size it lands on either edge: x 10 and width
        // 100 give 10 or 110.
        v[i] = SpriteVertex{rect.x + (kSigns[i][0] + 1.0f) * hw, rect.y + (kSigns[i][1] + 1.0f) * hh, z,
                            kSigns[i][0] * hw, kSigns[i][1] * hh, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a),
                            static_cast<float>(SpriteShape::Rect), 0.0f, hw, hh};
    }
    PushQuad(v);
}

// Sizes and offsets are fractions of the shorter side, measured from the centre, so a symbol keeps
// its proportions on a wide button.
void SpriteBatch::AddIcon(const Rect& rect, const Color& tint, SpriteIcon icon, float z) {
    const float cx = rect.x + rect.width * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    const float u = std::min(rect.width, rect.height);
    auto bar = [&](float x, float y, float w, float h, Color c, float roundness) {
        // The tint darkens the symbol's own colour, but alpha comes from the tint alone, so the
        // symbol fades together with its sprite.
        c = Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a};
        const Vec3 q[4] = {{x - w * 0.5f, y - h * 0.5f, z}, {x + w * 0.5f, y - h * 0.5f, z}, {x + w * 0.5f, y + h * 0.5f, z}, {x - w * 0.5f, y + h * 0.5f, z}};
        AddShape(q, c, SpriteShape::Rect, roundness * std::min(w, h) * 0.5f, w * 0.5f, h * 0.5f);
    };
    switch (icon) {
    case SpriteIcon::Pause:
        // For u = 100 the bars are 12 wide and centred 11 to each side, which leaves a gap of 10.
        for (float side : {-1.0f, 1.0f}) bar(cx + side * u * 0.11f, cy, u * 0.12f, u * 0.42f, Color(0.25f, 0.25f, 0.3f), 0.6f);
        break;
    case SpriteIcon::Cross:
        bar(cx, cy, u * 0.56f, u * 0.2f, Color(0.95f, 0.25f, 0.3f), 0.5f);
        bar(cx, cy, u * 0.2f, u * 0.56f, Color(0.95f, 0.25f, 0.3f), 0.5f);
        break;
    case SpriteIcon::Bullet:
        // For u = 100 the body spans -19 to 31 around the centre and the base -27 to -13. The base
        // comes second so that it covers the body's round lower end.
        bar(cx, cy + u * 0.06f, u * 0.24f, u * 0.5f, Color(1.0f, 0.72f, 0.2f), 1.0f);
        bar(cx, cy - u * 0.2f, u * 0.26f, u * 0.14f, Color(0.8f, 0.45f, 0.15f), 0.3f);
        break;
    case SpriteIcon::Bullets:
        for (float i : {-1.0f, 0.0f, 1.0f}) {
            bar(cx + i * u * 0.2f, cy + u * 0.04f, u * 0.13f, u * 0.44f, Color(1.0f, 0.72f, 0.2f), 1.0f);
            bar(cx + i * u * 0.2f, cy - u * 0.2f, u * 0.14f, u * 0.1f, Color(0.8f, 0.45f, 0.15f), 0.3f);
        }
        break;
    case SpriteIcon::Video:
        // A film camera on the badge: the body, its lens and a red recording light.
        bar(cx - u * 0.08f, cy, u * 0.5f, u * 0.38f, Color(0.2f, 0.22f, 0.3f), 0.35f);
        bar(cx + u * 0.26f, cy, u * 0.14f, u * 0.26f, Color(0.2f, 0.22f, 0.3f), 0.3f);
        bar(cx - u * 0.22f, cy + u * 0.08f, u * 0.1f, u * 0.1f, Color(0.95f, 0.25f, 0.3f), 1.0f);
        break;
    case SpriteIcon::None: break;
    }
}

void SpriteBatch::AddGlyph(const Vec3 corners[4], float u0, float v0, float u1, float v1, const Color& color, float outline) {
    if (color.a <= 0.0f) return;
    // Bottom corners come first and take v1, top corners take v0. Swapping them would turn the
    // letters upside down.
    const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i) {
        // A glyph uses u and v for atlas coordinates and the radius slot for its outline; the half
        // sizes stay zero. Sharing the vertex layout lets text and shapes go into one segment.
        v[i] = SpriteVertex{corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], ToByte(color.r), ToByte(color.g),
                            ToByte(color.b), ToByte(color.a), static_cast<float>(SpriteShape::Glyph), outline, 0.0f, 0.0f};
    }
    PushQuad(v);
}

}  // namespace Lumora
