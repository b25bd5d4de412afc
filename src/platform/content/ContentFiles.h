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

// Deeper documents are refused while they are read: whatever walks a document may recurse, and
// no authored file comes near it (a template node takes two levels).
inline constexpr size_t kMaxJsonDepth = 256;

// Why a text is not a document: `pointer` is where (empty for a syntax error, whose message
// gives the line and column).
struct JsonParseError {
    std::string pointer;
    std::string message;
};

// The parsed document, or null with `error` set: the parser's message (with line and column),
// values nested deeper than kMaxJsonDepth, or a key given twice in one object.
std::shared_ptr<const nlohmann::json> ParseJsonDocument(std::string_view text, JsonParseError& error);
// The same with the error as one text ("<message> at <pointer>").
std::shared_ptr<const nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error);
// The same for a content file: a document that does not parse is reported as
// "<file>: <pointer or />: malformed JSON: <why>".
std::shared_ptr<const nlohmann::json> ParseContentDocument(const std::string& file, std::string_view text,
                                                           std::vector<ContentError>& errors);

// The whole file, or nothing with `error` set.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error);
// The same for a content file: one that cannot be read is reported as "<file>: /: <why>".
std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::vector<ContentError>& errors);

}  // namespace Lumora
