#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class Engine;

// The player-facing texts of one language, read from content/strings/<language>.json (an object
// of key to text). The engine's table starts in the stored "Language" setting's language, else
// in kDefaultLanguage; a key the language lacks falls back to the default language's text, then
// to the key itself, each gap logged once as a warning so that a missing translation shows but
// never stops the game.
class StringTable {
public:
    static constexpr const char* kDefaultLanguage = "zh";
    static constexpr const char* kLanguageSetting = "Language";

    StringTable() = default;
    explicit StringTable(Engine& engine);

    // Reads `language` from `folder` (with the default language beneath it). False, logged, when
    // the language has no readable table; the table then holds the default language only.
    bool Load(const std::filesystem::path& folder, std::string_view language);

    const std::string& Get(std::string_view key) const;
    bool Has(std::string_view key) const { return texts_.find(key) != texts_.end() || fallback_.find(key) != fallback_.end(); }
    // Every key of the language's own table.
    std::vector<std::string> Keys() const;
    const std::string& GetLanguage() const { return language_; }

    // "en" for "en_US.UTF-8", "zh" for "zh_CN"; empty for "C", "POSIX" or nothing.
    static std::string LanguageOfLocale(std::string_view locale);
    // The language the process's locale asks for (LC_ALL, LC_MESSAGES, LANG in that order).
    static std::string SystemLanguage();

private:
    using Texts = std::map<std::string, std::string, std::less<>>;
    static bool ReadTable(const std::filesystem::path& file, Texts& out);

    std::string language_ = kDefaultLanguage;
    Texts texts_;
    Texts fallback_;
    mutable std::set<std::string, std::less<>> missing_;  // keys warned of (and the texts of keys no table has)
};

// The current engine's texts: Strings::Get("menu.tap_to_play").
namespace Strings {
const std::string& Get(std::string_view key);
// The key's text with "{0}" replaced by `argument`; the text unchanged when it has no "{0}".
std::string Format(std::string_view key, std::string_view argument);
// The player-facing name of a record authored with `displayName` (a character, a gun): the
// table's "name.<displayName>", else the authored name itself.
const std::string& Name(const std::string& displayName);
// Switches the current engine's table, storing the choice when `remember`; false (logged) when
// the language has no table.
bool SetLanguage(std::string_view language, bool remember = true);
}  // namespace Strings

}  // namespace Lumora
