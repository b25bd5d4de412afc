/*
 * Decides which links may leave the game and forwards those to an opener. OpenWebPage asks
 * IsWebUrl first; a refused link is logged through Printable and goes no further. The test covers
 * the scheme, the first character after it and every byte of the link.
 */
#include "platform/host/IUrlOpener.h"

#include "platform/log/Log.h"

#include <cctype>
#include <cstdio>

namespace Lumora {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The link as a message may show it: control characters escaped, long links cut.
std::string Printable(std::string_view url) {
    constexpr size_t kShown = 200;
    std::string shown;
    for (size_t i = 0; i < url.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            // An escape takes four characters and a terminator, so the buffer has room: a newline
            // becomes \x0a.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (url.size() > kShown) shown += "...";
    return shown;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host must follow the scheme ("https:///x" and "https://" name none).
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // This bound includes the space (0x20), which Printable shows unescaped; bytes from 0x80
        // up pass.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool OpenWebPage(IUrlOpener& opener, std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Error("[Url]: Refused to open \"" + Printable(url) + "\": only http and https links are opened");
        return false;
    }
    return opener.Open(std::string(url));
}

}  // namespace Lumora
