#pragma once

#include "platform/content/ContentError.h"
#include "platform/content/ValueReader.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Lumora {

class ComponentRegistry;
class TemplateLibrary;

// Reads plain authored records (catalogue entries, settings) from JSON through the same field
// tables as templates: a struct registered with RegisterStruct, a list of them, or any other
// field type. TemplateRef fields resolve through the library; object references have nothing
// to point into here and are refused. Every problem is logged as
// "<file>: <JSON pointer>: <what is wrong>" (and added to `errors` when given).
class RecordReader {
public:
    // Records are described by the library's registry.
    explicit RecordReader(const TemplateLibrary& library);
    // Records are described by `records` (a registry of their own, for loaders whose records
    // the game's registry need not know); template names still resolve in `templates`.
    RecordReader(const ComponentRegistry& records, const TemplateLibrary& templates);

    // All or nothing: on any error `out` is left unchanged.
    template <class V>
    bool ReadText(const std::string& file, std::string_view text, V& out, std::vector<ContentError>* errors = nullptr) const {
        V scratch{};
        bool ok = ReadDocumentText(file, text, MakeRead(scratch), errors);
        if (ok) out = std::move(scratch);
        return ok;
    }

    template <class V>
    bool ReadFile(const std::filesystem::path& file, V& out, std::vector<ContentError>* errors = nullptr) const {
        std::string text;
        if (!ReadWholeFile(file, text, errors)) return false;
        return ReadText(file.generic_string(), text, out, errors);
    }

    // Reads a parsed document into `out` in place, keeping the rest of a file around its
    // mistakes: a value that reads well is stored, a value in error is reported and keeps what
    // `out` had (a list keeps its elements, see ReadValue). False when anything was wrong.
    template <class V>
    bool ReadInPlace(const std::string& file, const nlohmann::json& document, V& out,
                     std::vector<ContentError>* errors = nullptr) const {
        return ReadDocument(file, document, MakeRead(out), errors);
    }

private:
    using Read = std::function<bool(ValueReader&)>;

    template <class V>
    static Read MakeRead(V& out) {
        return [&out](ValueReader& reader) { return ReadValue(reader, out); };
    }

    bool ReadDocumentText(const std::string& file, std::string_view text, const Read& read,
                          std::vector<ContentError>* errors) const;
    bool ReadDocument(const std::string& file, const nlohmann::json& document, const Read& read,
                      std::vector<ContentError>* errors) const;
    bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::vector<ContentError>* errors) const;

    const ComponentRegistry& records_;
    const TemplateLibrary& templates_;
};

}  // namespace Lumora
