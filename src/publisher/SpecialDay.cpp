/*
 * Parses the holiday calendar from JSON and finds the entry for a date. Dates are compared as
 * text: DateKey builds a padded key and FindInfo walks the list in order for the same string, so
 * an entry written "2024-2-4" does not match the key "2024-02-04".
 */
#include "publisher/SpecialDay.h"

#include "publisher/AreaAdMgr.h"

#include <nlohmann/json.hpp>

namespace Lumora {
namespace {

using nlohmann::json;

// Leaves out untouched when the key is absent or the value has another type, so the field keeps
// its default.
template <class T>
void ReadMember(const json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        // The value is range-checked as int64_t before it is narrowed: 2147483648 is skipped, and
        // so is 2.0, which the JSON library holds as a float.
        if (it->is_number_integer() && it->template get<int64_t>() >= INT32_MIN && it->template get<int64_t>() <= INT32_MAX) {
            out = static_cast<T>(it->template get<int64_t>());
        }
    }
}

std::string TwoDigits(int value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string SpecialDayList::DateKey(const CivilTime& date) {
    return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

const SpecialDay* SpecialDayList::FindInfo(const CivilTime& date) const {
    const std::string key = DateKey(date);
    for (const SpecialDay& day : specialDays) {
        // The pointer goes into specialDays, so it is valid only while the list lives and that
        // vector is not changed.
        if (day.date == key) return &day;
    }
    return nullptr;
}

const SpecialDay* SpecialDayList::FindInfo(int64_t timestemp) const { return FindInfo(AreaAdMgr::GetDateTime(timestemp)); }

std::optional<SpecialDayList> SpecialDayList::FromJson(std::string_view text, std::string* error) {
    // The false turns parse exceptions off; bad text gives a discarded value instead, which is
    // tested below.
    const json document = json::parse(text, nullptr, false);
    auto fail = [&](const char* why) -> std::optional<SpecialDayList> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (document.is_discarded()) return fail("not JSON");
    if (!document.is_object()) return fail("not an object");
    SpecialDayList list;
    auto days = document.find("specialDays");
    // A missing member counts as an empty calendar, while one of the wrong type is an error.
    if (days == document.end()) return list;
    if (!days->is_array()) return fail("specialDays is not a list");
    for (const json& entry : *days) {
        // The entry is added before its type is checked, so an element that is not an object stays
        // as a day of defaults, whose empty date matches no key.
        SpecialDay& day = list.specialDays.emplace_back();
        if (!entry.is_object()) continue;
        ReadMember(entry, "holiday", day.holiday);
        ReadMember(entry, "name", day.name);
        ReadMember(entry, "wage", day.wage);
        ReadMember(entry, "after", day.after);
        ReadMember(entry, "date", day.date);
        ReadMember(entry, "rest", day.rest);
    }
    return list;
}

}  // namespace Lumora
