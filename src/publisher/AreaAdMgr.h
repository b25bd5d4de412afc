#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Clock.h"
#include "publisher/SpecialDay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

class World;
struct HttpResponse;

// The IP-lookup service's answer; only data.city is used.
struct AddressData {
    std::string country;
    std::string province;
    std::string city;
    std::string ip;
    int32_t server_time = 0;
};
struct AddressResponseBody {
    int32_t code = 0;
    AddressData data;

    // The answer when the body is a JSON object whose "data" is an object with a string "city";
    // nothing (and *error) otherwise. Other members are read when they have the right type.
    static std::optional<AddressResponseBody> FromJson(std::string_view body, std::string* error);
};

// Classifies the moment and place of play for a caller that may hold advertisements back: free
// time (before 07:00 or from 20:00, or a weekend, in Beijing time), a working day (by the
// embedded 2024 holiday calendar of mainland China, else Monday to Friday), and whether the IP
// lookup placed the player in one of the listed cities. Nothing in the game consults it and no
// advertisement request is held back: its answers are offered, not acted on.
//
// Time reads go through the engine's clock (IClock), so the answers follow the device's zone:
// "Beijing time" is the device's wall clock read as if it were UTC+8, and a device elsewhere is
// off by the difference, as the service's own arithmetic is. The static forms read the current
// engine's clock; the forms that take a clock are the same computation on that clock.
//
// A persistent singleton through Ins (MyHelper::Create). Nothing in the game calls CreateInstance,
// RequestAdress or RequestSpecialDay: a layout binds them, or a host message of the same name.
class AreaAdMgr : public Component {
public:
    // Carried settings; no operation reads them.
    static constexpr bool useRealTime = true;
    static constexpr int64_t cancelRestrictionTime = 863913600;
    // The cities whose players the lookup marks, compared exactly.
    static constexpr std::string_view kBlockedCities[] = {"深圳市", "成都市", "南京市"};
    // The embedded calendar: {"code":0,"holiday":{"01-01":{"holiday":true,...},...}}.
    static const std::string_view holidayMsg;

    AreaAdMgr() : Component(kNoTicks) {}

    // The world's AreaAdMgr, made (persistent, named "AreaAdMgr") on first use. Never null.
    static AreaAdMgr& Ins(World& world);

    // Whole seconds from 1970-01-01 08:00:00 to dt, both read as wall-clock values (no zone),
    // rounded to the nearest second (halves to even); saturates at the ends of 32 bits.
    static int32_t GetTimeStamp(const CivilTime& dt);
    // GetTimeStamp of the device's local date and time now.
    static int64_t bjNow();
    static int64_t bjNow(const IClock& clock);
    // The wall-clock reading, in the device's zone, of 1970-01-01 00:00:00 UTC plus timeStamp
    // seconds. Out of range (beyond about 285 years either way) is logged and clamped.
    static CivilTime GetDateTime(int64_t timeStamp);
    static CivilTime GetDateTime(int64_t timeStamp, const IClock& clock);
    // The same with the seconds as decimal text ("-" allowed); text that is not a whole number
    // is logged and reads as 0.
    static CivilTime GetDateTime(std::string_view timeStamp);
    static CivilTime GetDateTime(std::string_view timeStamp, const IClock& clock);

    // Before 07:00 or from 20:00.
    static bool IsFreeTime(const CivilTime& time);
    static bool IsFreeTime(int64_t timeStemp);
    // Saturday or Sunday.
    static bool IsWeekendIn(const CivilTime& time);
    static bool IsWeekendIn(int64_t timeStemp);
    // Free time or a weekend now; false when bjNow is 0.
    static bool InFreeTime();
    static bool InFreeTime(const IClock& clock);
    // A weekend now; false when bjNow is 0.
    static bool IsWeekend();
    static bool IsWeekend(const IClock& clock);

    // A working day now: a listed make-up working day or an unlisted weekday, between 07:00 and
    // 19:59; never a listed holiday. True when bjNow is 0. Parses the calendar first if that
    // has not happened yet, so the answer never depends on the order of calls.
    bool IsWorkDay();

    // The calendar parsed on this engine, or null before RequestSpecialDay.
    static const SpecialDayList* specialDayList();

    // RequestAdress, then RequestSpecialDay.
    void CreateInstance();
    // Starts the IP lookup the first time on this component; later calls start nothing.
    void RequestAdress();
    // Parses the calendar the first time on this component.
    void RequestSpecialDay();

    // The lookup placed the player in a listed city. False until a lookup succeeds.
    bool 是禁区 = false;
    bool HasStartedLookup() const { return 禁区判断_; }
    bool HasSpecialDayInfo() const { return gotSpecialDayInfo_; }

    // "CreateInstance", "RequestAdress" and "RequestSpecialDay" as messages (host or layout).
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnAddressAnswer(const HttpResponse& response);

    bool 禁区判断_ = false;
    bool gotSpecialDayInfo_ = false;
};

}  // namespace Lumora
