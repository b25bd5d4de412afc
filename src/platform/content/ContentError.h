#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

// One problem found in a content file: which file, where in it (a JSON pointer such as
// "/children/0/components/1/valueText"; empty for the whole document) and what is wrong.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string message;

    // "<file>: <pointer>: <message>", the form written to the log; the whole document reads "/".
    std::string ToString() const;
};

// What one load did: the templates it added, in load order, and every error it logged.
struct ContentResult {
    std::vector<std::string> loaded;
    std::vector<ContentError> errors;

    bool Ok() const { return errors.empty(); }
    // Whether some error's ToString() equals `text` exactly.
    bool HasError(std::string_view text) const;
};

// Logs the error and appends it to `errors`. A pointer or message of unreadable length is cut in
// the middle.
void ReportContentError(std::vector<ContentError>& errors, ContentError error);

// The text as messages show an authored value: at most 80 bytes (cut on a character
// boundary, then "..."), so that a huge value cannot make a huge message.
std::string CutForMessage(std::string_view text);
// The same between double quotes, as messages show names and paths.
std::string QuoteForMessage(std::string_view text);

// Escapes a key for a JSON pointer ('~' becomes "~0", '/' becomes "~1").
std::string JsonPointerEscape(std::string_view key);
// The pointer of a member or an element of the value at `parent`.
std::string JsonPointerChild(std::string_view parent, std::string_view key);
std::string JsonPointerChild(std::string_view parent, size_t index);

}  // namespace Lumora
