#pragma once

#include "platform/time/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

// One day of the holiday calendar: a day off or a make-up working day. A member missing from
// the calendar text is false, empty or 0.
struct SpecialDay {
    bool holiday = false;  // a day off
    std::string name;
    int32_t wage = 0;      // pay multiplier of the day
    bool after = false;    // a make-up working day that comes after its holiday
    std::string date;      // "yyyy-MM-dd"
    int32_t rest = 0;
};

struct SpecialDayList {
    std::vector<SpecialDay> specialDays;

    // The first entry whose date is the day's "yyyy-MM-dd" key (the year as it is, the month and
    // day with two digits), or none.
    const SpecialDay* FindInfo(const CivilTime& date) const;
    // FindInfo of GetDateTime(timestemp) on the current engine's clock.
    const SpecialDay* FindInfo(int64_t timestemp) const;

    // "2024-02-04" for that day.
    static std::string DateKey(const CivilTime& date);
    // Reads {"specialDays":[{...}, ...]} with members matched by name; members without a field
    // and members of the wrong type are skipped. Nothing (and *error) for text that is not such
    // an object.
    static std::optional<SpecialDayList> FromJson(std::string_view text, std::string* error);
};

}  // namespace Lumora
