#pragma once

#include <cstddef>
#include <filesystem>

namespace Lumora {

class TemplateLibrary;

// The publisher's content checked as the game loads it, for content validation: the scene build
// list and every scene it names (which must include the game's own "Game"), and the IP-lookup
// settings. Each problem is logged in the form the game logs it; returns how many there were.
size_t CheckStartupContent(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);

}  // namespace Lumora
