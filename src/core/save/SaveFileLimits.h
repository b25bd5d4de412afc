#pragma once

#include <cstddef>

namespace Lumora {

// The largest save file, in bytes. The reader refuses larger files unread and the writer refuses
// to write them, so that the game never writes a file it would then refuse to read. No real save
// comes near it: a few hundred records take a few kilobytes.
inline constexpr size_t kMaxSaveFileBytes = 16u << 20;

}  // namespace Lumora
