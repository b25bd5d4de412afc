#pragma once

#include <optional>
#include <string>

namespace Lumora {

// What a call into the device reports: nothing on success, otherwise what went wrong.
using HapticError = std::optional<std::string>;

}  // namespace Lumora
