#pragma once

// Reading content files and parsing JSON without exceptions, for every loader of authored data.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

// The parsed document, or null with `error` set to the parser's message (with line and column).
std::shared_ptr<const nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error);

// The whole file, or nothing with `error` set.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error);

}  // namespace Lumora
