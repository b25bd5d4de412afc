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

void ReportContentError(std::vector<ContentError>& errors, ContentError error) {
    Log::Error(error.ToString());
    errors.push_back(std::move(error));
}

std::string QuoteForMessage(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted.append(text);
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
