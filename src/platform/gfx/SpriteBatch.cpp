#include "platform/gfx/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace Lumora {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

}  // namespace

SpriteStyle SpriteStyleFromName(std::string_view name) {
    SpriteStyle s;
    if (name.empty() || name == "rect" || name == "square") return s;
    if (name == "rounded" || name == "panel" || name == "button") {
        s.cornerFraction = 0.35f;
    } else if (name == "pill" || name == "bar") {
        s.cornerFraction = 1.0f;
    } else if (name == "circle" || name == "coin" || name == "dot") {
        s.shape = SpriteShape::Ellipse;
    } else if (name == "ring") {
        s.shape = SpriteShape::Ring;
    } else if (name == "soft" || name == "shadow") {
        s.shape = SpriteShape::Soft;
    } else if (name == "pause") {
        s.cornerFraction = 0.35f;
        s.pauseIcon = true;
    } else {
        s.cornerFraction = 0.35f;
        s.known = false;
    }
    return s;
}

void SpriteBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    segments_.clear();
    clip_.reset();
}

void SpriteBatch::SetClip(const std::optional<Rect>& clip) { clip_ = clip; }

void SpriteBatch::PushQuad(const SpriteVertex v[4]) {
    if (segments_.empty() || !SameClip(segments_.back().clip, clip_)) {
        segments_.push_back({static_cast<uint32_t>(indices_.size()), 0, clip_});
    }
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + 4);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    segments_.back().indexCount += 6;
}

void SpriteBatch::AddShape(const Vec3 corners[4], const Color& color, SpriteShape shape, float radius, float halfWidth,
                           float halfHeight) {
    if (color.a <= 0.0f) return;
    static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i) {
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
    float radius = style.cornerFraction * std::min(hw, hh);
    AddShape(corners, color, style.shape, radius, hw, hh);
    if (style.pauseIcon) {
        // Two bars, a third of the button high, in a darker shade of its colour.
        Color bar{color.r * 0.25f, color.g * 0.25f, color.b * 0.3f, color.a};
        float bw = rect.width * 0.12f;
        float bh = rect.height * 0.42f;
        float cx = rect.x + hw;
        float cy = rect.y + hh;
        for (float side : {-1.0f, 1.0f}) {
            float x0 = cx + side * rect.width * 0.11f - bw * 0.5f;
            const Vec3 c[4] = {{x0, cy - bh * 0.5f, z}, {x0 + bw, cy - bh * 0.5f, z}, {x0 + bw, cy + bh * 0.5f, z}, {x0, cy + bh * 0.5f, z}};
            AddShape(c, bar, SpriteShape::Rect, bw * 0.3f, bw * 0.5f, bh * 0.5f);
        }
    }
}

void SpriteBatch::AddGlyph(const Vec3 corners[4], float u0, float v0, float u1, float v1, const Color& color, float outline) {
    if (color.a <= 0.0f) return;
    const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = SpriteVertex{corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], ToByte(color.r), ToByte(color.g),
                            ToByte(color.b), ToByte(color.a), static_cast<float>(SpriteShape::Glyph), outline, 0.0f, 0.0f};
    }
    PushQuad(v);
}

}  // namespace Lumora
