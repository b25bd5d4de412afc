#pragma once

#include "platform/content/ContentError.h"
#include "platform/content/ValueReader.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Lumora {

class TemplateLibrary;

// Reads plain authored records (catalogue entries, settings) from JSON through the same field
// tables as templates: a struct registered with RegisterStruct, a list of them, or any other
// field type. TemplateRef fields resolve through the library; object references have nothing
// to point into here and are refused. On any error `out` is left unchanged and every problem is
// logged as "<file>: <JSON pointer>: <what is wrong>" (and added to `errors` when given).
class RecordReader {
public:
    explicit RecordReader(const TemplateLibrary& library) : library_(library) {}

    template <class V>
    bool ReadText(const std::string& file, std::string_view text, V& out, std::vector<ContentError>* errors = nullptr) const {
        V scratch{};
        bool ok = Read(file, text, [&scratch](ValueReader& reader) { return ReadValue(reader, scratch); }, errors);
        if (ok) out = std::move(scratch);
        return ok;
    }

    template <class V>
    bool ReadFile(const std::filesystem::path& file, V& out, std::vector<ContentError>* errors = nullptr) const {
        std::string text;
        if (!ReadWholeFile(file, text, errors)) return false;
        return ReadText(file.generic_string(), text, out, errors);
    }

private:
    bool Read(const std::string& file, std::string_view text, const std::function<bool(ValueReader&)>& read,
              std::vector<ContentError>* errors) const;
    bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::vector<ContentError>* errors) const;

    const TemplateLibrary& library_;
};

}  // namespace Lumora
