/*
 * Checks and stores the texels that code hands to the image, and reads single ones back with
 * coordinates clamped to the edges.
 */
#include "platform/ui/RawImage.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace Lumora {

bool RawImage::SetTexture(int width, int height, std::vector<Texel> texels) {
    // Widened before multiplying, so a large width times height cannot overflow int.
    if (width <= 0 || height <= 0 || texels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Error("[RawImage]: a " + std::to_string(width) + " x " + std::to_string(height) + " texture needs that many texels, not " +
                   std::to_string(texels.size()));
        return false;
    }
    width_ = width;
    height_ = height;
    texels_ = std::move(texels);
    return true;
}

void RawImage::ClearTexture() {
    width_ = 0;
    height_ = 0;
    texels_.clear();
}

RawImage::Texel RawImage::TexelAt(int x, int y) const {
    // Must come before the clamps: without a texture width_ - 1 is -1, and std::clamp needs low <=
    // high.
    if (texels_.empty()) return {};
    const int cx = std::clamp(x, 0, width_ - 1);
    const int cy = std::clamp(y, 0, height_ - 1);
    return texels_[static_cast<size_t>(cy) * static_cast<size_t>(width_) + static_cast<size_t>(cx)];
}

}  // namespace Lumora
