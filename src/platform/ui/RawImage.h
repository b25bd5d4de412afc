#pragma once

#include "platform/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// A texture made by code (a few texels: a gradient band, a colour ramp), stretched over its
// rectangle with bilinear filtering, clamped at the edges, and tinted by the colour. Without a
// texture it draws a plain rectangle of its colour.
class RawImage : public Graphic {
public:
    struct Texel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Texel&) const = default;
    };

    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<RawImage>& fields);

    // `texels` row by row, bottom row first; width × height of them. A size that does not match
    // the texels is refused (false) and the texture stays as it was.
    bool SetTexture(int width, int height, std::vector<Texel> texels);
    void ClearTexture();

    bool HasTexture() const { return !texels_.empty(); }
    int GetTextureWidth() const { return width_; }
    int GetTextureHeight() const { return height_; }
    const std::vector<Texel>& GetTexels() const { return texels_; }
    // The texel at (x, y), each clamped into the texture; transparent black without one.
    Texel TexelAt(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Texel> texels_;
};

}  // namespace Lumora
