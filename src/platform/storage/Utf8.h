#pragma once

#include <string>
#include <string_view>

namespace Lumora {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF): what .NET's strict reader and the JSON writer accept.
bool IsValidUtf8(std::string_view text);

// `text` with each byte that does not belong to a well-formed sequence replaced by U+FFFD;
// well-formed text comes back unchanged.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace Lumora
