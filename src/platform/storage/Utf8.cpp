/*
 * Walks text one UTF-8 sequence at a time, to check it or to repair it. Both public functions step
 * forward by the length that SequenceLength reports and part ways at 0, where the check fails at
 * once and the repair writes a replacement and carries on.
 */
#include "platform/storage/Utf8.h"

#include <cstddef>

namespace Lumora {
namespace {

// The length of the well-formed sequence at `i`, or 0 when the byte there starts none.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    size_t length;
    char32_t codePoint;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        codePoint = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        codePoint = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        codePoint = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop reads ahead: a sequence cut off by the end of the text counts as
    // malformed.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, so it is
    // refused as overlong.
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) {
            repaired += "\xEF\xBF\xBD";
            // Skips one byte, not the length the lead byte announced, so that good text after a
            // broken sequence survives: E2 82 41 gives two replacements and then "A".
            ++i;
        } else {
            repaired.append(text.substr(i, length));
            i += length;
        }
    }
    return repaired;
}

}  // namespace Lumora
