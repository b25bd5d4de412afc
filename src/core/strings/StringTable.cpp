/*
 * Loads the texts of one language with the default language beneath it, and answers lookups by
 * key. Load fills fallback_ and then texts_; Get searches them in that order and ends with the key
 * itself. The Strings functions do the same on the current engine's table. A text returned by
 * reference from either table is valid until the next Load, so callers should not keep it across a
 * language change.
 */
#include "core/strings/StringTable.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFiles.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <cctype>
#include <cstdlib>

namespace Lumora {

StringTable::StringTable(Engine& engine) {
    std::string language = engine.GetStoredSettings().GetString(kLanguageSetting);
    if (language.empty()) language = kDefaultLanguage;
    // The result can be ignored, because a stored language without a table leaves the default
    // language in place.
    Load(engine.GetSettings().contentFolder / "strings", language);
}

// On failure `out` is left as it was, so the caller decides what to do with old texts. An entry
// that is not a text is reported and left out, but the rest still loads and the result is true.
bool StringTable::ReadTable(const std::filesystem::path& file, Texts& out) {
    std::vector<ContentError> errors;
    const std::optional<std::string> text = ReadContentFile(file, errors);
    std::shared_ptr<const nlohmann::json> document;
    if (text) document = ParseContentDocument(file.string(), *text, errors);
    if (document && !document->is_object()) {
        ReportContentError(errors, ContentError{file.string(), "", "expected an object of key to text"});
        document.reset();
    }
    if (!document) return false;
    out.clear();
    for (auto it = document->begin(); it != document->end(); ++it) {
        if (it.value().is_string()) {
            out.emplace(it.key(), it.value().get<std::string>());
        } else {
            ReportContentError(errors, ContentError{file.string(), JsonPointerChild("", it.key()), "expected a text"});
        }
    }
    return true;
}

bool StringTable::Load(const std::filesystem::path& folder, std::string_view language) {
    // Clears the fallback because a failed read would otherwise leave the texts of an earlier
    // Load.
    if (!ReadTable(folder / (std::string(kDefaultLanguage) + ".json"), fallback_)) fallback_.clear();
    if (language == kDefaultLanguage) {
        language_ = kDefaultLanguage;
        texts_ = fallback_;
        return !fallback_.empty();
    }
    Texts texts;
    std::error_code ec;
    const std::filesystem::path file = folder / (std::string(language) + ".json");
    // Checked before reading so that an unknown language gets its own message; the error_code form
    // reports a file system failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("[Strings]: no text table for the language \"" + std::string(language) + "\" (" + file.string() + ")");
        language_ = kDefaultLanguage;
        texts_ = fallback_;
        return false;
    }
    if (!ReadTable(file, texts)) {
        language_ = kDefaultLanguage;
        texts_ = fallback_;
        return false;
    }
    language_ = std::string(language);
    texts_ = std::move(texts);
    return true;
}

// A key found only in the fallback is warned of as well. missing_ is kept across Load, so a key
// warned of in one language is not warned of again in another.
const std::string& StringTable::Get(std::string_view key) const {
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    auto [missing, first] = missing_.emplace(key);
    if (first) Log::Warning("[Strings]: no \"" + language_ + "\" text for \"" + std::string(key) + "\"");
    if (auto it = fallback_.find(key); it != fallback_.end()) return it->second;
    // The key itself, from the set: its nodes stay put, so earlier answers stay valid.
    return *missing;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    for (const auto& [key, text] : texts_) keys.push_back(key);
    return keys;
}

std::string StringTable::LanguageOfLocale(std::string_view locale) {
    std::string language;
    for (char c : locale) {
        // Stops at the first character that is not a letter, so "C.UTF-8" gives "c" and is then
        // treated as no language. The cast matters because isalpha is undefined for negative char
        // values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "c" || language == "posix") return {};
    return language;
}

std::string StringTable::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is not empty decides, even if it names no language: LC_ALL=C
        // with LANG=de_DE gives an empty result, not "de".
        if (value && *value) return LanguageOfLocale(value);
    }
    return {};
}

namespace Strings {

const std::string& Get(std::string_view key) { return Engine::CurrentService<StringTable>().Get(key); }

std::string Format(std::string_view key, std::string_view argument) {
    std::string text = Get(key);
    // Works on a copy, so the table keeps its slot. Only the first "{0}" is replaced.
    if (const size_t slot = text.find("{0}"); slot != std::string::npos) text.replace(slot, 3, argument);
    return text;
}

const std::string& Name(const std::string& displayName) {
    const StringTable& table = Engine::CurrentService<StringTable>();
    const std::string key = "name." + displayName;
    // Has is asked first because Get would warn for every name without an entry. Otherwise the
    // caller's own string is returned by reference, so it must outlive the result.
    return table.Has(key) ? table.Get(key) : displayName;
}

bool SetLanguage(std::string_view language, bool remember) {
    Engine& engine = Engine::CurrentServices().GetEngine();
    const bool ok = Engine::CurrentService<StringTable>().Load(engine.GetSettings().contentFolder / "strings", language);
    // A language that failed to load is not stored, though the table has by then already switched
    // to the default language.
    if (ok && remember) engine.GetStoredSettings().SetString(StringTable::kLanguageSetting, language);
    return ok;
}

}  // namespace Strings

}  // namespace Lumora
