/*
 * Keeps typed values by key in memory and stores them as one JSON file with a section for each
 * type. The file is read at the first access; getters look up the map and setters go through
 * SetValue, which marks the store dirty. Save writes everything at once, and Flush and the
 * destructor call it only when something has changed. A failed write stops Flush from trying again
 * until the next change, while the destructor still makes a last attempt. A key has one value
 * whatever its type, so storing it as another type replaces the old one.
 */
#include "platform/storage/StoredSettings.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace Lumora {
namespace {

using json = nlohmann::json;

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

// The unsigned test comes first because is_number_integer is true for unsigned numbers too, and a
// huge one read as signed could wrap. 3000000000 is above 2147483647 and yields nothing, as does
// 1.5, which is no integer.
std::optional<int> ReadInt(const json& entry) {
    if (entry.is_number_unsigned()) {
        const auto number = entry.get<unsigned long long>();
        if (number <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (entry.is_number_integer()) {
        const auto number = entry.get<long long>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

}  // namespace

StoredSettings::StoredSettings(DataFolder folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

StoredSettings::~StoredSettings() {
    if (dirty_) Save();
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    const Value* value = Find(key);
    // A key stored as another type counts as absent here: after SetFloat("v", 2), GetInt("v", 7)
    // returns 7, though HasKey("v") is true.
    if (const int* stored = value ? std::get_if<int>(value) : nullptr) return *stored;
    return defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
    const Value* value = Find(key);
    if (const float* stored = value ? std::get_if<float>(value) : nullptr) return *stored;
    return defaultValue;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* value = Find(key);
    if (const std::string* stored = value ? std::get_if<std::string>(value) : nullptr) return *stored;
    return std::string(defaultValue);
}

void StoredSettings::SetInt(std::string_view key, int value) { SetValue(key, value); }

void StoredSettings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no NaN or infinity; storing one would silently come back as something else.
        Log::Error("[Settings]: refused non-finite float for key " + Quoted(key));
        return;
    }
    SetValue(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        Log::Error("[Settings]: refused string for key " + Quoted(key) + ": not valid UTF-8");
        return;
    }
    SetValue(key, std::string(value));
}

bool StoredSettings::HasKey(std::string_view key) { return Find(key) != nullptr; }

void StoredSettings::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    // Deleting a missing key leaves the store clean, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    lastWriteFailed_ = false;
}

void StoredSettings::DeleteAll() {
    EnsureLoaded();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    lastWriteFailed_ = false;
}

// Writes even when nothing has changed. On failure dirty_ stays as it was, so the changes can
// still be written later.
bool StoredSettings::Save() {
    EnsureLoaded();
    const std::filesystem::path path = folder_.File(fileName_);
    if (path.empty()) {
        Log::Error("[Settings]: cannot save, bad settings file name " + Quoted(fileName_));
        lastWriteFailed_ = true;
        return false;
    }

    const std::string text = ToText();

    std::string error;
    if (!WriteFileAtomically(path, text, &error)) {
        Log::Error("[Settings]: cannot save settings: " + error);
        lastWriteFailed_ = true;
        return false;
    }
    dirty_ = false;
    lastWriteFailed_ = false;
    return true;
}

std::string StoredSettings::ToText() {
    EnsureLoaded();
    json document = {{kIntSection, json::object()}, {kFloatSection, json::object()}, {kStringSection, json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            document[kIntSection][key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // The wider double keeps the exact value: 0.1f is written as 0.10000000149011612 and
            // reads back as the same float.
            document[kFloatSection][key] = static_cast<double>(*f);
        } else {
            document[kStringSection][key] = std::get<std::string>(value);
        }
    }
    // Everything was checked to be valid UTF-8 on the way in; replace keeps dump from ever throwing.
    return document.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

void StoredSettings::Flush() {
    if (dirty_ && !lastWriteFailed_) Save();
}

void StoredSettings::EnsureLoaded() {
    if (loaded_) return;
    // Set before Load, so a file that fails to load is not tried again and the store goes on
    // empty.
    loaded_ = true;
    Load();
}

void StoredSettings::Load() {
    const std::filesystem::path path = folder_.File(fileName_);
    if (path.empty()) return;  // DataFolder logged the refused name; start empty.

    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;  // First run: nothing stored yet.

    std::string problem;
    std::optional<std::string> text = ReadWholeFile(path, &problem);
    // Both a file that cannot be read and a text that is no JSON object end up in problem; single
    // bad entries are only logged and leave the file in place.
    if (text) ReadText(*text, &problem);
    if (!problem.empty()) {
        // Keep the bad file for inspection instead of overwriting it with the next save; an older
        // kept one is never replaced.
        std::string moveError;
        // The file is moved, not copied, so the next save creates it anew. "prefs.json" becomes
        // "prefs.json.unreadable", or "prefs.json.unreadable.2" if that is taken.
        std::optional<std::filesystem::path> aside = KeepUnderFreeName(path, fileName_ + ".unreadable", false, &moveError);
        if (!aside) {
            Log::Error("[Settings]: settings file " + Quoted(path.string()) + " is unreadable (" + problem +
                       ") and could not be moved aside: " + moveError + "; starting with empty settings");
        } else {
            Log::Error("[Settings]: settings file " + Quoted(path.string()) + " is unreadable (" + problem +
                       "); kept it as " + Quoted(aside->filename().string()) + " and starting with empty settings");
        }
    }
}

bool StoredSettings::LoadText(std::string_view text) {
    // Marks the store as loaded so that the file is not read over this text later. The text counts
    // as saved: it reaches the file only through a direct Save or after a change. If it cannot be
    // parsed, the store is left empty.
    loaded_ = true;
    values_.clear();
    dirty_ = false;
    lastWriteFailed_ = false;
    std::string problem;
    return ReadText(text, &problem);
}

// Adds to values_ without clearing it; both callers start from an empty map. Parsing with
// exceptions off gives a discarded value for bad text instead of throwing.
bool StoredSettings::ReadText(std::string_view text, std::string* problem) {
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        *problem = "not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        *problem = "not a JSON object";
        return false;
    }

    // One bad entry costs only that entry, not the whole store.
    for (const auto& [section, entries] : document.items()) {
        if (section != kIntSection && section != kFloatSection && section != kStringSection) {
            Log::Warning("[Settings]: ignored unknown section " + Quoted(section));
            continue;
        }
        if (!entries.is_object()) {
            Log::Warning("[Settings]: ignored section " + Quoted(section) + ": not a JSON object");
            continue;
        }
        // An accepted entry continues the loop; whatever falls through gets the warning below.
        // Sections come in name order (float, int, string), so a key found in two of them keeps
        // the value from the later one.
        for (const auto& [key, entry] : entries.items()) {
            if (section == kIntSection) {
                if (std::optional<int> number = ReadInt(entry)) {
                    values_.insert_or_assign(key, *number);
                    continue;
                }
            } else if (section == kFloatSection) {
                if (entry.is_number()) {
                    const double number = entry.get<double>();
                    // 1e39 is finite as a double but above the largest float (about 3.4e38), so it
                    // is refused and not turned into infinity.
                    if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
                        values_.insert_or_assign(key, static_cast<float>(number));
                        continue;
                    }
                }
            } else if (entry.is_string()) {
                values_.insert_or_assign(key, entry.get<std::string>());
                continue;
            }
            Log::Warning("[Settings]: ignored entry " + Quoted(key) + " of section " + Quoted(section) +
                         ": not a valid " + section + " value");
        }
    }
    return true;
}

void StoredSettings::SetValue(std::string_view key, Value value) {
    if (!IsValidUtf8(key)) {
        Log::Error("[Settings]: refused key: not valid UTF-8");
        return;
    }
    EnsureLoaded();
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Values of different types are never equal, so int 1 replaces float 1 and counts as a
        // change.
        if (it->second == value) return;  // Unchanged values cost no write.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    lastWriteFailed_ = false;
}

// The pointer leads into values_ and is good only until the next change there.
const StoredSettings::Value* StoredSettings::Find(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace Lumora
