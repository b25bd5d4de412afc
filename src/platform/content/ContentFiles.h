#pragma once

// Reading content files and parsing JSON without exceptions, for every loader of authored data.

#include "platform/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

// The parsed document, or null with `error` set to the parser's message (with line and column).
std::shared_ptr<const nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error);
// The same for a content file: a document that does not parse is reported as
// "<file>: /: malformed JSON: <the parser's message>".
std::shared_ptr<const nlohmann::json> ParseContentDocument(const std::string& file, std::string_view text,
                                                           std::vector<ContentError>& errors);

// The whole file, or nothing with `error` set.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error);
// The same for a content file: one that cannot be read is reported as "<file>: /: <why>".
std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::vector<ContentError>& errors);

}  // namespace Lumora
