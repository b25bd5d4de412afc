#pragma once

#include "platform/storage/DataFolder.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Lumora {

// Small persistent key -> value store (int, float or string) in one JSON file of the data folder.
// Keys are arbitrary UTF-8 text and are only ever data inside that file, never part of a path.
//
// Loaded lazily on the first call that touches a value. Writes are batched: Set*/Delete* only mark
// the store dirty; Save() writes at once, and Flush() is the engine's end-of-frame point that
// writes only when something changed since the last write. The destructor flushes too, so a value
// set just before shutdown is not lost. Main thread only.
class StoredSettings {
public:
    // fileName is a plain file name inside `folder`.
    explicit StoredSettings(DataFolder folder, std::string fileName = "settings.json");
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // A missing key, or a value stored as another type, gives defaultValue.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Setting a key replaces its value whatever type it had. Keys and strings must be valid
    // UTF-8 and floats finite (so that they survive the file); anything else is logged and ignored.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now. Returns false (logged) when the write failed; the values stay in memory
    // and dirty, so a later Save() or change followed by Flush() tries again.
    bool Save();
    // End-of-frame point: writes when something changed since the last write. After a failed write
    // it waits for the next change (or an explicit Save) instead of retrying every frame.
    void Flush();
    bool IsDirty() const { return dirty_; }

    // The store as the file holds it.
    std::string ToText();
    // Replaces every value with those of `text`, read as the file is (for tools and fuzzing): the
    // file itself is neither read nor written. False when the text is no settings file at all.
    bool LoadText(std::string_view text);

private:
    using Value = std::variant<int, float, std::string>;

    void EnsureLoaded();
    void Load();
    bool ReadText(std::string_view text, std::string* problem);
    void SetValue(std::string_view key, Value value);
    const Value* Find(std::string_view key);

    DataFolder folder_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool lastWriteFailed_ = false;
};

}  // namespace Lumora
