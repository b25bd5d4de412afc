#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Lumora {

// Writes RGBA rows (top row first) as a PNG; false, logged, when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace Lumora
