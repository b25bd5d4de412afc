#pragma once

#include <cstdint>
#include <string_view>

namespace Lumora {

// The 32-bit hash of a unique name, over the name's UTF-16 code units. Save records and object
// pools key their tables by it, and it must match the hashes already stored in save files, so
// the algorithm is fixed: two interleaved djb2-style walks, stopping at a code unit of 0.
inline int32_t NameHash(std::u16string_view units) {
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t unit = units[i];
        if (unit == 0) break;
        if ((i & 1) == 0) {
            h1 = (h1 * 33u) ^ unit;
        } else {
            h2 = (h2 * 33u) ^ unit;
        }
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

// The same hash for a UTF-8 name, converted to UTF-16 on the fly (no allocation). A malformed
// byte decodes to U+FFFD, so a broken name still hashes the same way every time.
inline int32_t NameHash(std::string_view utf8) {
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    size_t position = 0;  // index of the next UTF-16 code unit
    auto feed = [&](uint32_t unit) {
        if ((position & 1) == 0) {
            h1 = (h1 * 33u) ^ unit;
        } else {
            h2 = (h2 * 33u) ^ unit;
        }
        ++position;
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    size_t i = 0;
    while (i < size) {
        uint32_t lead = bytes[i];
        uint32_t codePoint = 0xFFFD;
        size_t length = 1;
        if (lead < 0x80) {
            codePoint = lead;
        } else {
            size_t need = 0;  // continuation bytes; 0 for a byte that cannot start a sequence
            if (lead >= 0xC2 && lead <= 0xDF) {
                need = 1;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                need = 2;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                need = 3;
            }
            uint32_t value = need == 3 ? (lead & 0x07) : need == 2 ? (lead & 0x0F) : (lead & 0x1F);
            size_t k = 0;
            for (; k < need && i + 1 + k < size; ++k) {
                uint32_t next = bytes[i + 1 + k];
                if ((next & 0xC0) != 0x80) break;
                value = (value << 6) | (next & 0x3F);
            }
            if (need > 0 && k == need) {
                bool overlong = (need == 2 && value < 0x800) || (need == 3 && value < 0x10000);
                bool surrogate = value >= 0xD800 && value <= 0xDFFF;
                if (!overlong && !surrogate && value <= 0x10FFFF) {
                    codePoint = value;
                    length = need + 1;
                }
            }
        }
        i += length;
        if (codePoint == 0) break;
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            feed(0xD800 + (codePoint >> 10));
            feed(0xDC00 + (codePoint & 0x3FF));
        } else {
            feed(codePoint);
        }
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace Lumora
