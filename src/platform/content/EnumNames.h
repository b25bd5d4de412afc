#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

// Every enum that content names or messages print has one table of its value names, written
// beside the enum:
//
//     enum class Mode : int32_t { Classic = 1, Sideways = 2 };
//     inline constexpr std::pair<std::string_view, Mode> kModeNames[] = {
//         {"Classic", Mode::Classic}, {"Sideways", Mode::Sideways}};
//
// Content reads it (ComponentRegistry::RegisterEnum), and validators and log texts print
// through it (EnumName), so a name is written once.

// The name of `value`; a value the table does not name (cast from a number) prints as that
// number, so that a message about it stays readable.
template <class E, size_t N>
std::string EnumName(E value, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, entry] : names) {
        if (entry == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

// Whether the table names `value`.
template <class E, size_t N>
bool IsNamedValue(E value, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& entry : names) {
        if (entry.second == value) return true;
    }
    return false;
}

}  // namespace Lumora
