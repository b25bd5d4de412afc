/*
 * Moves single record fields between C++ values and JSON, strictly by kind when reading. A
 * ReadField call goes through ReadLogged, which finds the member with FindField and hands it to
 * the ReadValue overload for the field's type; both integer widths share ReadInteger. The target
 * is assigned only after the kind and integer range checks pass, so a refused value leaves the
 * caller's default in place.
 */
#include "core/save/SaveJson.h"

#include "platform/log/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace Lumora {
namespace {

// A key that is present but null counts as a misfit, not as missing: a NaN float is written as
// null by FloatJson, and reading it back warns and keeps the default.
template <typename T>
bool ReadLogged(const SaveJson& in, std::string_view key, T& value) {
    const SaveJson* field = FindField(in, key);
    if (!field) return false;
    if (ReadValue(*field, value)) return true;
    Log::Warning("[Save Controller]: stored field \"" + std::string(key) + "\" (a " + field->type_name() +
                 ") does not fit the field; it keeps its default");
    return false;
}

// Unsigned must be tested first, because the library's is_number_integer is also true for unsigned
// values, and reading 2^63 as int64_t would turn it negative. For int32_t, 2147483648 is refused
// here and -2147483649 in the signed branch. A number with a fraction part, even 3.0, matches
// neither branch and is refused.
template <typename Int>
bool ReadInteger(const SaveJson& in, Int& value) {
    if (in.is_number_unsigned()) {
        auto raw = in.get<uint64_t>();
        if (raw > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
        value = static_cast<Int>(raw);
        return true;
    }
    if (in.is_number_integer()) {
        auto raw = in.get<int64_t>();
        if (raw < std::numeric_limits<Int>::min() || raw > std::numeric_limits<Int>::max()) return false;
        value = static_cast<Int>(raw);
        return true;
    }
    return false;
}

}  // namespace

// The pointer refers into `in` and is owned by it. Adding or removing members of that object can
// move them, so use the pointer before changing the object.
const SaveJson* FindField(const SaveJson& in, std::string_view key) {
    if (!in.is_object()) return nullptr;
    auto it = in.find(key);
    return it == in.end() ? nullptr : &*it;
}

SaveJson FloatJson(float value) {
    // A float widened to double prints as 0.10000000149011612; the float's own shortest text,
    // read as a double, prints as 0.1 and still reads back to the same float.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // The web build's libc++ has no floating-point to_chars: the fewest significant digits that
    // read back to the float, which is the same text.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits are enough to tell any two floats apart, so the loop ends with a
        // matching text at the latest there. 0.1f stops at one digit, 16777216 needs all eight of
        // its digits.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
#else
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    // If the conversion to text failed, the plainly widened value is returned instead.
    if (ec == std::errc()) std::from_chars(text, end, widened);
    return widened;
#endif
}

// Indexing turns a null `out` into an object. A new key is appended, while a repeated key replaces
// the value and keeps its first position.
void WriteField(SaveJson& out, std::string_view key, bool value) { out[std::string(key)] = value; }
void WriteField(SaveJson& out, std::string_view key, int32_t value) { out[std::string(key)] = value; }
void WriteField(SaveJson& out, std::string_view key, int64_t value) { out[std::string(key)] = value; }
void WriteField(SaveJson& out, std::string_view key, float value) { out[std::string(key)] = FloatJson(value); }
void WriteField(SaveJson& out, std::string_view key, const std::string& value) { out[std::string(key)] = value; }

bool ReadValue(const SaveJson& in, bool& value) {
    if (!in.is_boolean()) return false;
    value = in.get<bool>();
    return true;
}

bool ReadValue(const SaveJson& in, int32_t& value) { return ReadInteger(in, value); }
bool ReadValue(const SaveJson& in, int64_t& value) { return ReadInteger(in, value); }

// Accepts every number kind, so a stored 3 reads as 3.0f, whereas the integer readers refuse 3.0.
bool ReadValue(const SaveJson& in, float& value) {
    if (!in.is_number()) return false;
    value = static_cast<float>(in.get<double>());
    return true;
}

bool ReadValue(const SaveJson& in, std::string& value) {
    if (!in.is_string()) return false;
    value = in.get<std::string>();
    return true;
}

bool ReadField(const SaveJson& in, std::string_view key, bool& value) { return ReadLogged(in, key, value); }
bool ReadField(const SaveJson& in, std::string_view key, int32_t& value) { return ReadLogged(in, key, value); }
bool ReadField(const SaveJson& in, std::string_view key, int64_t& value) { return ReadLogged(in, key, value); }
bool ReadField(const SaveJson& in, std::string_view key, float& value) { return ReadLogged(in, key, value); }
bool ReadField(const SaveJson& in, std::string_view key, std::string& value) { return ReadLogged(in, key, value); }

}  // namespace Lumora
