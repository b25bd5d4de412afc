/*
 * Hands tightly packed four-byte pixels to stb's PNG encoder, after checking that the size is
 * positive and the buffer holds at least width * height * 4 bytes.
 */
#include "platform/gfx/PngWriter.h"

#include "platform/log/Log.h"

#include <stb/stb_image_write.h>

namespace Lumora {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("[Screenshot]: no image to write to \"" + file.string() + "\"");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("[Screenshot]: cannot write \"" + file.string() + "\"");
        return false;
    }
    return true;
}

}  // namespace Lumora
