#include "platform/content/ContentError.h"

#include "platform/log/Log.h"

namespace Lumora {

std::string ContentError::ToString() const {
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
}

bool ContentResult::HasError(std::string_view text) const {
    for (const ContentError& error : errors) {
        if (error.ToString() == text) return true;
    }
    return false;
}

namespace {

// The longest prefix of at most `bytes` bytes that does not end inside a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The longest suffix of at most `bytes` bytes that starts at the beginning of a UTF-8 sequence.
std::string_view Utf8Suffix(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t start = text.size() - bytes;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    return text.substr(start);
}

// Pointers and messages longer than this are cut in the middle: a hostile file can make either
// megabytes long, and one log line must stay readable.
constexpr size_t kMaxPointerBytes = 240;
constexpr size_t kMaxMessageBytes = 1000;

void CutMiddle(std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return;
    const size_t keep = (maxBytes - 5) / 2;
    text = std::string(Utf8Prefix(text, keep)) + " ... " + std::string(Utf8Suffix(text, keep));
}

}  // namespace

void ReportContentError(std::vector<ContentError>& errors, ContentError error) {
    CutMiddle(error.pointer, kMaxPointerBytes);
    CutMiddle(error.message, kMaxMessageBytes);
    Log::Error(error.ToString());
    errors.push_back(std::move(error));
}

std::string CutForMessage(std::string_view text) {
    constexpr size_t kMaxShownBytes = 80;
    if (text.size() <= kMaxShownBytes) return std::string(text);
    return std::string(Utf8Prefix(text, kMaxShownBytes)) + "...";
}

std::string QuoteForMessage(std::string_view text) {
    std::string quoted;
    const std::string shown = CutForMessage(text);
    quoted.reserve(shown.size() + 2);
    quoted += '"';
    quoted.append(shown);
    quoted += '"';
    return quoted;
}

std::string JsonPointerEscape(std::string_view key) {
    std::string escaped;
    escaped.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string JsonPointerChild(std::string_view parent, std::string_view key) {
    std::string pointer(parent);
    pointer += '/';
    pointer += JsonPointerEscape(key);
    return pointer;
}

std::string JsonPointerChild(std::string_view parent, size_t index) {
    std::string pointer(parent);
    pointer += '/';
    pointer += std::to_string(index);
    return pointer;
}

}  // namespace Lumora
