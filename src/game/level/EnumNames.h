#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

// Name tables of the game's enumerations (kXNames arrays beside each enum) drive content
// loading and the type names in log messages.
template <class E, size_t N>
std::string EnumName(E value, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, entry] : names) {
        if (entry == value) return std::string(name);
    }
    // A value outside the table (cast from a number) still prints as that number.
    return std::to_string(static_cast<long long>(value));
}

template <class E, size_t N>
std::optional<E> EnumFromName(std::string_view text, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, entry] : names) {
        if (name == text) return entry;
    }
    return std::nullopt;
}

template <class E, size_t N>
std::optional<E> EnumFromNumber(long long number, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, entry] : names) {
        if (static_cast<long long>(entry) == number) return entry;
    }
    return std::nullopt;
}

}  // namespace Lumora
