#pragma once

// Only the library's declarations: every save record's header comes here, and the full library
// costs each file that reads it about two seconds of compile time. Files that build or read JSON
// values themselves include <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Lumora {

// The JSON form of one save record: an object whose keys are the record's field names. Ordered,
// so that fields come out in the order a record writes them.
using SaveJson = nlohmann::ordered_json;

// Field helpers for ISaveObject::WriteJson / ReadJson. A Read leaves the field untouched when
// the key is missing (no log) or holds a value of the wrong kind or range (a warning), so a
// record always keeps its construction defaults for whatever the stored text does not give.
void WriteField(SaveJson& out, std::string_view key, bool value);
void WriteField(SaveJson& out, std::string_view key, int32_t value);
void WriteField(SaveJson& out, std::string_view key, int64_t value);
void WriteField(SaveJson& out, std::string_view key, float value);  // shortest text that reads back exactly
void WriteField(SaveJson& out, std::string_view key, const std::string& value);
// A float as a JSON value (e.g. an element of an array field); null when not finite.
SaveJson FloatJson(float value);

bool ReadField(const SaveJson& in, std::string_view key, bool& value);
bool ReadField(const SaveJson& in, std::string_view key, int32_t& value);
bool ReadField(const SaveJson& in, std::string_view key, int64_t& value);
bool ReadField(const SaveJson& in, std::string_view key, float& value);
bool ReadField(const SaveJson& in, std::string_view key, std::string& value);

// The same for one JSON value, e.g. an element of an array field; no log.
bool ReadValue(const SaveJson& in, bool& value);
bool ReadValue(const SaveJson& in, int32_t& value);
bool ReadValue(const SaveJson& in, int64_t& value);
bool ReadValue(const SaveJson& in, float& value);
bool ReadValue(const SaveJson& in, std::string& value);

// The member of an object value, or nothing when in is no object or has no such key.
const SaveJson* FindField(const SaveJson& in, std::string_view key);

}  // namespace Lumora
