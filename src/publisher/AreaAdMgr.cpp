/*
 * Answers whether the current time counts as working time and whether an address lookup places the
 * device in a listed city. The time side turns the clock's local reading into seconds with
 * GetTimeStamp and back with GetDateTime, then tests the hour, the weekday and, in IsWorkDay, the
 * calendar parsed by RequestSpecialDay. The address side sends an HTTP request, checks the JSON
 * answer and sets 是禁区. Each request has its own flag and runs once per manager, while the parsed
 * calendar is kept in the engine's services, where specialDayList finds it.
 */
#include "publisher/AreaAdMgr.h"

#include "platform/engine/Engine.h"
#include "platform/log/Assert.h"
#include "platform/log/Log.h"
#include "platform/net/IHttpClient.h"
#include "platform/scene/Ref.h"
#include "publisher/AreaAdSettings.h"
#include "publisher/MyHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <regex>

namespace Lumora {
namespace {

using namespace std::chrono;
using nlohmann::json;

// The calendar parsed on one engine (one run of the game).
struct AreaAdCalendar {
    // Empty until a calendar has parsed; specialDayList then reports null and IsWorkDay falls back
    // on weekdays.
    std::optional<SpecialDayList> specialDayList;
};

// What the stamps can stand for without overflowing the clock's arithmetic.
constexpr int64_t kMaxTimeStampSeconds = 9'000'000'000;

template <class Fn>
auto WithCurrentClock(Fn&& fn) {
    Engine* engine = Engine::Current();
    LUMORA_ASSERT(engine, "AreaAdMgr's time answers read the current engine's clock: there is none");
    // Where the assert lets execution go on without an engine, the machine's own clock gives the
    // answer instead.
    if (engine) return fn(engine->GetClock());
    const SystemClock machine;
    return fn(machine);
}

// A line of outside text as the log may show it: control characters become '?'.
std::string ForLog(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        // The cast matters where char is signed: bytes of UTF-8 text such as a Chinese city name
        // would be negative there, count as below 0x20 and all turn into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return safe;
}

void LogLookupFailure(std::string_view why) { Log::Error("Failed to get city address: " + std::string(why)); }

// A missing key or a value that is not a string leaves out as it was, so the caller's default
// stands.
template <class T>
void ReadString(const json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) out = it->template get<std::string>();
}

void ReadInt32(const json& object, const char* key, int32_t& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return;
    // Read at 64 bits and range-checked before narrowing: 3000000000 leaves out unchanged instead
    // of wrapping to a negative number.
    const int64_t value = it->get<int64_t>();
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        out = static_cast<int32_t>(value);
    }
}

}  // namespace

// Only data.city is required, since the lookup's result rests on it; the other fields keep their
// defaults when absent or of the wrong type. error may be null, and is written only on failure.
std::optional<AddressResponseBody> AddressResponseBody::FromJson(std::string_view body, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<AddressResponseBody> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The false turns off exceptions: bad input comes back as a discarded value, which the next
    // line tests.
    const json document = json::parse(body, nullptr, false);
    if (document.is_discarded()) return fail("the answer is not JSON");
    if (!document.is_object()) return fail("the answer is not a JSON object");
    auto data = document.find("data");
    if (data == document.end() || !data->is_object()) return fail("the answer has no data");
    auto city = data->find("city");
    if (city == data->end() || !city->is_string()) return fail("the answer has no data.city");
    AddressResponseBody answer;
    ReadInt32(document, "code", answer.code);
    ReadString(*data, "country", answer.data.country);
    ReadString(*data, "province", answer.data.province);
    ReadString(*data, "city", answer.data.city);
    ReadString(*data, "ip", answer.data.ip);
    ReadInt32(*data, "server_time", answer.data.server_time);
    return answer;
}

AreaAdMgr& AreaAdMgr::Ins(World& world) { return MyHelper::Create<AreaAdMgr>(world); }

// ------------------------------------------------------------------------------------------------
// Time

int32_t AreaAdMgr::GetTimeStamp(const CivilTime& dt) {
    // Both readings are taken as if in one zone, so their difference ignores the device's.
    const CivilTime origin{1970, 1, 1, 8, 0, 0, 4, 0};
    const int64_t ms = duration_cast<milliseconds>(FromCivilTime(dt, 0) - FromCivilTime(origin, 0)).count();
    // Rounds to the nearest second, with halves going to the even one: 1500 ms gives 2 and 2500 ms
    // also gives 2. The floor keeps rest within 0..999 for negative times too: -1500 ms becomes -2
    // with a rest of 500, and stays -2.
    int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);  // floor
    const int64_t rest = ms - seconds * 1000;
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    // Readings past the int32 range, from January 2038 on, stick at the limit instead of wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int64_t AreaAdMgr::bjNow() {
    return WithCurrentClock([](const IClock& clock) { return bjNow(clock); });
}
// The device's local reading goes in as it stands, without conversion from its zone, so the result
// is a true Unix time only on a device set to UTC+8.
int64_t AreaAdMgr::bjNow(const IClock& clock) { return GetTimeStamp(clock.LocalNow()); }

CivilTime AreaAdMgr::GetDateTime(int64_t timeStamp) {
    return WithCurrentClock([timeStamp](const IClock& clock) { return GetDateTime(timeStamp, clock); });
}

CivilTime AreaAdMgr::GetDateTime(int64_t timeStamp, const IClock& clock) {
    // On a clock that ticks in nanoseconds the limit comes to 9.0e18 ticks, just under the int64
    // maximum of about 9.22e18. A stamp beyond it is logged and clamped, not refused.
    if (timeStamp > kMaxTimeStampSeconds || timeStamp < -kMaxTimeStampSeconds) {
        Log::Error("[AreaAdMgr]: time stamp " + std::to_string(timeStamp) + " is out of range");
        timeStamp = std::clamp(timeStamp, -kMaxTimeStampSeconds, kMaxTimeStampSeconds);
    }
    // The zone's offset at the epoch: the local reading of 1970-01-01 00:00 UTC, then the seconds
    // added as wall-clock time.
    const IClock::TimePoint epoch{};
    return ToCivilTime(epoch + seconds(timeStamp), clock.UtcOffsetSeconds(epoch));
}

CivilTime AreaAdMgr::GetDateTime(std::string_view timeStamp) {
    return WithCurrentClock([timeStamp](const IClock& clock) { return GetDateTime(timeStamp, clock); });
}

CivilTime AreaAdMgr::GetDateTime(std::string_view timeStamp, const IClock& clock) {
    int64_t seconds = 0;
    const char* end = timeStamp.data() + timeStamp.size();
    auto [stop, ec] = std::from_chars(timeStamp.data(), end, seconds);
    // The whole text has to be a number: "12 " or "+12" is logged and read as 0, which yields the
    // epoch and not an error for the caller.
    if (timeStamp.empty() || ec != std::errc() || stop != end) {
        Log::Error("[AreaAdMgr]: \"" + ForLog(timeStamp) + "\" is not a time stamp");
        seconds = 0;
    }
    return GetDateTime(seconds, clock);
}

// Free time runs from 20:00 to 06:59, so 07:00 and 19:59 both fall outside it.
bool AreaAdMgr::IsFreeTime(const CivilTime& time) { return time.hour < 7 || time.hour >= 20; }
bool AreaAdMgr::IsFreeTime(int64_t timeStemp) { return IsFreeTime(GetDateTime(timeStemp)); }
// Weekdays count from Sunday as 0, which makes 6 Saturday; the origin in GetTimeStamp, a Thursday,
// accordingly carries 4.
bool AreaAdMgr::IsWeekendIn(const CivilTime& time) { return time.weekday == 0 || time.weekday == 6; }
bool AreaAdMgr::IsWeekendIn(int64_t timeStemp) { return IsWeekendIn(GetDateTime(timeStemp)); }

bool AreaAdMgr::InFreeTime() {
    return WithCurrentClock([](const IClock& clock) { return InFreeTime(clock); });
}

bool AreaAdMgr::InFreeTime(const IClock& clock) {
    const int64_t now = bjNow(clock);
    // A stamp of 0 is taken as "no time known" and answered as not free; IsWorkDay answers true
    // for it, so the two agree.
    if (now == 0) return false;
    const CivilTime d = GetDateTime(now, clock);
    return IsFreeTime(d) || IsWeekendIn(d);
}

bool AreaAdMgr::IsWeekend() {
    return WithCurrentClock([](const IClock& clock) { return IsWeekend(clock); });
}

bool AreaAdMgr::IsWeekend(const IClock& clock) {
    const int64_t now = bjNow(clock);
    return now != 0 && IsWeekendIn(GetDateTime(now, clock));
}

bool AreaAdMgr::IsWorkDay() {
    // Parses the calendar on the first call, so the lookup further down can find it without
    // CreateInstance having run.
    RequestSpecialDay();
    Engine* engine = Engine::Of(GetWorld());
    LUMORA_ASSERT(engine, "AreaAdMgr::IsWorkDay needs its world's engine");
    if (!engine) return true;
    const IClock& clock = engine->GetClock();
    const int64_t now = bjNow(clock);
    if (now == 0) return true;
    const CivilTime d = GetDateTime(now, clock);
    const SpecialDayList* calendar = specialDayList();
    // A listed date overrides the weekday but not the hour: a Saturday listed with holiday false
    // is a work day from 07:00 to 19:59, and a Tuesday listed with holiday true is free all day.
    if (const SpecialDay* day = calendar ? calendar->FindInfo(d) : nullptr) return !IsFreeTime(d) && !day->holiday;
    return !(IsFreeTime(d) || IsWeekendIn(d));
}

// ------------------------------------------------------------------------------------------------
// Calendar

const SpecialDayList* AreaAdMgr::specialDayList() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    const AreaAdCalendar* calendar = engine->Services().Find<AreaAdCalendar>();
    // The pointer leads into the stored calendar itself, so it should be used at once and not
    // kept: a later successful parse replaces what it points to.
    return calendar && calendar->specialDayList ? &*calendar->specialDayList : nullptr;
}

void AreaAdMgr::RequestSpecialDay() {
    if (gotSpecialDayInfo_) return;
    // Every entry from its brace to its closing brace, with the comma after it: joined, they
    // make a JSON list of the entries.
    const std::regex entry(R"(\{"holiday"[^}]*\},?)");
    // Whatever stands between the matched entries is dropped. Since a match ends at the first
    // closing brace, an entry must not contain a nested object.
    std::string list = "{\"specialDays\":[";
    for (auto it = std::cregex_iterator(holidayMsg.data(), holidayMsg.data() + holidayMsg.size(), entry);
         it != std::cregex_iterator(); ++it) {
        list += it->str();
    }
    list += "]}";
    std::string error;
    std::optional<SpecialDayList> parsed = SpecialDayList::FromJson(list, &error);
    if (!parsed) Log::Error("[AreaAdMgr]: the holiday calendar does not parse: " + error);
    Engine* engine = Engine::Of(GetWorld());
    LUMORA_ASSERT(engine, "AreaAdMgr keeps its calendar in its engine");
    // A calendar that failed to parse is not stored, so one kept earlier by another manager on
    // this engine stays in use.
    if (engine && parsed) engine->Services().Get<AreaAdCalendar>().specialDayList = std::move(parsed);
    // Set after a failure as well, so the same text is not parsed and logged again on each
    // IsWorkDay call.
    gotSpecialDayInfo_ = true;
}

// ------------------------------------------------------------------------------------------------
// IP lookup

void AreaAdMgr::CreateInstance() {
    RequestAdress();
    RequestSpecialDay();
}

void AreaAdMgr::RequestAdress() {
    if (禁区判断_) return;
    // Set before anything can fail, which also stops a second request while the first is under
    // way. A failed lookup is therefore not repeated by this manager.
    禁区判断_ = true;
    Engine* engine = Engine::Of(GetWorld());
    if (!engine) {
        LogLookupFailure("no engine to send the request");
        return;
    }
    const AreaAdSettings settings = AreaAdSettings::Load(engine->GetSettings().contentFolder);
    std::string error;
    const std::string url = settings.LookupUrl(&error);
    // An empty address means the settings gave none that can be used; the reason is in error.
    if (url.empty()) {
        LogLookupFailure(error);
        return;
    }
    HttpRequestOptions options;
    options.timeoutSeconds = settings.timeoutSeconds;
    options.maxResponseBytes = settings.maxResponseBytes;
    options.caBundleFile = settings.caBundle.string();
    options.httpsOnly = true;
    options.logFailure = false;  // the one line below says it
    // The answer may arrive after this component is gone, so the callback goes through a Ref and
    // drops the answer in that case.
    Ref<AreaAdMgr> self(this);
    engine->GetHttp().Get(url, options, [self](const HttpResponse& response) {
        if (AreaAdMgr* manager = self.Get()) manager->OnAddressAnswer(response);
    });
}

void AreaAdMgr::OnAddressAnswer(const HttpResponse& response) {
    // Each failure path returns before 是禁区 is assigned, so the flag keeps the value it had.
    if (!response.ok) {
        LogLookupFailure(response.error);
        return;
    }
    std::string error;
    std::optional<AddressResponseBody> answer = AddressResponseBody::FromJson(response.body, &error);
    if (!answer) {
        LogLookupFailure(error);
        return;
    }
    const std::string& city = answer->data.city;
    Log::Info(ForLog(city));
    // The name has to equal a list entry in full; part of a name does not match. A successful
    // answer sets the flag either way, to true or to false.
    是禁区 = std::find(std::begin(kBlockedCities), std::end(kBlockedCities), city) != std::end(kBlockedCities);
}

bool AreaAdMgr::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method == "CreateInstance") {
        CreateInstance();
    } else if (method == "RequestAdress") {
        RequestAdress();
    } else if (method == "RequestSpecialDay") {
        RequestSpecialDay();
    } else {
        // An unknown name is reported as not handled. For the known ones true means that the call
        // was made, not that the lookup or the parse succeeded.
        return false;
    }
    return true;
}

}  // namespace Lumora
