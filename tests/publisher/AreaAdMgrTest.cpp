// The moment and place of play: Beijing-time helpers on an injected clock, the embedded holiday
// calendar, and the IP lookup against a scripted client.
#include "PublisherFixture.h"

#include "platform/log/Log.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/time/Clock.h"
#include "publisher/AreaAdMgr.h"
#include "publisher/AreaAdSettings.h"
#include "publisher/BlackADType.h"

namespace Lumora {
namespace {

using Testing::PublisherFixture;

// Offset from UTC in seconds, 28800.
constexpr int64_t kUtc8 = 8 * 3600;

// The weekday is not filled in. Tests that need it go through a ManualClock, whose local reading
// supplies it.
CivilTime At(int year, int month, int day, int hour, int minute = 0, int second = 0, int millisecond = 0) {
    CivilTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    return t;
}

// Year to second of two readings (the weekday is derived, so it is compared apart).
std::string Reading(const CivilTime& t) {
    // A four-digit year gives 19 characters and the terminator, well within 32; snprintf cuts
    // anything longer instead of overrunning.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

TEST(AreaAdTimeTest, FreeTimeIsBeforeSevenAndFromEight) {
    // Each edge is tested from both sides: 6:59 is free and 7:00 is not, 19:59 is not and 20:00
    // is. Midnight and noon stand for the middle of each span.
    const struct {
        int hour, minute;
        bool free;
    } cases[] = {{6, 59, true}, {7, 0, false}, {19, 59, false}, {20, 0, true}, {0, 0, true}, {12, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // A Monday, so that only the hour decides.
        const ManualClock clock = ManualClock::AtLocal(At(2024, 3, 4, c.hour, c.minute), kUtc8);
        // The same rule in two forms: one judges a given reading, the other takes the time from a
        // clock. At UTC+8 the two see the same hour.
        EXPECT_EQ(AreaAdMgr::IsFreeTime(clock.LocalNow()), c.free);
        EXPECT_EQ(AreaAdMgr::InFreeTime(clock), c.free);
        EXPECT_FALSE(AreaAdMgr::IsWeekend(clock));
    }
}

TEST(AreaAdTimeTest, BeijingTimeIsTheLocalClockShiftedByTheZonesDistanceFromUtc8) {
    const CivilTime local = At(2024, 2, 4, 10, 0, 0);
    const struct {
        const char* zone;
        int64_t offset;
        const char* beijing;  // GetDateTime(bjNow)
    } cases[] = {
        {"UTC+8", kUtc8, "2024-02-04 10:00:00"},
        {"UTC", 0, "2024-02-04 02:00:00"},
        {"UTC-5", -5 * 3600, "2024-02-03 21:00:00"},
        {"UTC+9", 9 * 3600, "2024-02-04 11:00:00"},
        {"UTC+5:45", 5 * 3600 + 45 * 60, "2024-02-04 07:45:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const ManualClock clock = ManualClock::AtLocal(local, c.offset);
        EXPECT_EQ(Reading(AreaAdMgr::GetDateTime(AreaAdMgr::bjNow(clock), clock)), c.beijing);
    }
    // At UTC+8 the stamp is the Unix time.
    const ManualClock beijing = ManualClock::AtLocal(local, kUtc8);
    // With no distance from UTC+8 there is nothing to shift: 2024-02-04 10:00 is 02:00 UTC, stamp
    // 1707012000, on both sides.
    EXPECT_EQ(AreaAdMgr::bjNow(beijing),
              std::chrono::duration_cast<std::chrono::seconds>(beijing.Now().time_since_epoch()).count());
}

TEST(AreaAdTimeTest, StampsRoundHalvesToEvenAndSaturate) {
    // The civil time is read as UTC+8, so the epoch is 08:00 and midnight of that day lies 8 *
    // 3600 seconds before it.
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(1970, 1, 1, 8)), 0);
    // Halves go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2 and, below the epoch, -0.5
    // becomes 0. Plain rounding up would give 1 for the first, and truncation would give 0 for
    // 0.501.
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(1970, 1, 1, 8, 0, 0, 500)), 0);
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(1970, 1, 1, 8, 0, 0, 501)), 1);
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(1970, 1, 1, 8, 0, 1, 500)), 2);
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(1970, 1, 1, 7, 59, 59, 500)), 0);
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(1970, 1, 1, 0)), -8 * 3600);
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(2024, 2, 4, 10)), 1707012000);
    // Stamps are held to the signed 32-bit range, which ends in January 2038 and begins in
    // December 1901. The years 2100 and 1800 lie outside it and stop at the limits instead of
    // wrapping round.
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(2100, 1, 1, 0)), INT32_MAX);
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(At(1800, 1, 1, 0)), INT32_MIN);
}

TEST(AreaAdTimeTest, StampsAsTextAndOutOfRange) {
    const ManualClock clock(IClock::TimePoint{}, kUtc8);
    // 86400 is one day after the epoch, which itself reads 08:00 at UTC+8; -3600 is one hour
    // before it, so a leading minus is accepted.
    EXPECT_EQ(Reading(AreaAdMgr::GetDateTime("86400", clock)), "1970-01-02 08:00:00");
    EXPECT_EQ(Reading(AreaAdMgr::GetDateTime("-3600", clock)), "1970-01-01 07:00:00");
    // The whole text must be one integer: empty text, a trailing letter, a fraction and a leading
    // space are refused. The last has 20 digits and does not fit in 64 bits.
    const char* broken[] = {"", "12a", "1.5", " 5", "99999999999999999999"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        LogCapture capture;
        // Text that cannot be read falls back to the reading of stamp 0 and logs one line quoting
        // it.
        EXPECT_EQ(Reading(AreaAdMgr::GetDateTime(text, clock)), "1970-01-01 08:00:00");
        EXPECT_EQ(capture.Count("[AreaAdMgr]: \"" + std::string(text) + "\" is not a time stamp"), 1u);
    }
    LogCapture capture;
    // A huge stamp is clamped, not overflowed: it ends in the same year as 9,000,000,000 seconds,
    // which is 2255.
    EXPECT_EQ(AreaAdMgr::GetDateTime(INT64_MAX, clock).year, AreaAdMgr::GetDateTime(9'000'000'000, clock).year);
    EXPECT_TRUE(capture.Contains("[AreaAdMgr]: time stamp 9223372036854775807 is out of range"));
}

TEST(AreaAdTimeTest, BlockingReasonsAreBitFlags) {
    using enum BlackADType;
    // The four reasons together fill the low four bits, 1 + 2 + 4 + 8 = 15, so they can be
    // combined and tested without disturbing one another.
    const BlackADType all = TimeStemp | freeTime | Area | WorkDay;
    EXPECT_EQ(static_cast<uint32_t>(all), 15u);
    EXPECT_EQ(static_cast<uint32_t>(Area), 4u);
    EXPECT_TRUE(HasReason(all, Area | WorkDay));
    EXPECT_FALSE(HasReason(freeTime | TimeStemp, Area));
}

class AreaAdMgrTest : public PublisherFixture {
protected:
    // A run whose device clock stands at `local` in the zone `offset`, with a scripted web.
    void StartAt(const CivilTime& local, int64_t offset = kUtc8) {
        EngineBackends backends;
        auto manual = std::make_unique<ManualClock>(ManualClock::AtLocal(local, offset));
        // The raw pointer is taken before the move hands the clock to the engine. It is not owned
        // here and is good only until the next StartAt() replaces that engine.
        clock = manual.get();
        backends.clock = std::move(manual);
        auto fake = std::make_unique<FakeHttpClient>();
        http = fake.get();
        backends.http = std::move(fake);
        Start(nullptr, std::move(backends));
    }
    // Looked up afresh on each call, because a reference kept from before a StartAt() would belong
    // to the previous world.
    AreaAdMgr& Manager() { return AreaAdMgr::Ins(GetWorld()); }

    ManualClock* clock = nullptr;
    FakeHttpClient* http = nullptr;
};

TEST_F(AreaAdMgrTest, WorkDaysFollowTheCalendarAndTheClock) {
    // IsWorkDay() asks the calendar first and the hour as well: the make-up Sunday counts at 10:00
    // but not at 21:00, and the holiday Tuesday not at all. A date the calendar lacks goes by its
    // weekday. InFreeTime() ignores the calendar: the make-up Sunday is free at 10:00 for being a
    // weekend, the holiday Tuesday is not.
    const struct {
        const char* what;
        CivilTime local;
        bool workDay, inFreeTime, weekend;
    } cases[] = {
        {"Sunday make-up working day, 10:00", At(2024, 2, 4, 10), true, true, true},
        {"Sunday make-up working day, 21:00", At(2024, 2, 4, 21), false, true, true},
        {"Tuesday holiday, 10:00", At(2024, 10, 1, 10), false, false, false},
        {"Wednesday outside the calendar, 10:00", At(2025, 1, 1, 10), true, false, false},
        {"ordinary Saturday, 10:00", At(2024, 3, 2, 10), false, true, true},
        {"ordinary Monday, 06:59", At(2024, 3, 4, 6, 59), false, true, false},
        {"Saturday make-up working day (after), 10:00", At(2024, 10, 12, 10), true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartAt(c.local);
        EXPECT_EQ(Manager().IsWorkDay(), c.workDay);
        // The overloads without an argument read the current engine's clock, so they need the
        // StartAt() above.
        EXPECT_EQ(AreaAdMgr::InFreeTime(), c.inFreeTime);
        EXPECT_EQ(AreaAdMgr::IsWeekend(), c.weekend);
    }
}

TEST_F(AreaAdMgrTest, AStampOfZeroMeansNoAnswer) {
    // 1970-01-01 08:00 at UTC+8 is stamp 0.
    StartAt(At(1970, 1, 1, 8));
    EXPECT_EQ(AreaAdMgr::bjNow(), 0);
    EXPECT_FALSE(AreaAdMgr::InFreeTime());
    EXPECT_FALSE(AreaAdMgr::IsWeekend());
    EXPECT_TRUE(Manager().IsWorkDay());
}

TEST_F(AreaAdMgrTest, TheCalendarHoldsItsThirtyEightEntriesOnce) {
    StartAt(At(2024, 2, 4, 10));
    // The accessor does not load the calendar by itself; callers must expect null until something
    // has requested it.
    EXPECT_EQ(AreaAdMgr::specialDayList(), nullptr);
    AreaAdMgr& manager = Manager();
    manager.RequestSpecialDay();
    const SpecialDayList* list = AreaAdMgr::specialDayList();
    ASSERT_NE(list, nullptr);
    // Fatal, because front() and back() below are undefined on an empty list.
    ASSERT_EQ(list->specialDays.size(), 38u);
    EXPECT_EQ(list->specialDays.front().date, "2024-01-01");
    EXPECT_EQ(list->specialDays.back().date, "2024-10-12");

    const SpecialDay* last = list->FindInfo(At(2024, 10, 12, 0));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name, "国庆节后补班");
    EXPECT_EQ(last->rest, 0);
    EXPECT_FALSE(last->holiday);
    EXPECT_TRUE(last->after);
    EXPECT_EQ(last->wage, 1);
    // Only the date is matched: 23:59 finds the same entry as midnight would.
    const SpecialDay* makeUp = list->FindInfo(At(2024, 2, 4, 23, 59));
    ASSERT_NE(makeUp, nullptr);
    EXPECT_EQ(makeUp->name, "春节前补班");
    EXPECT_EQ(makeUp->rest, 29);
    EXPECT_FALSE(makeUp->after);
    const SpecialDay* newYear = list->FindInfo(At(2024, 2, 10, 0));
    ASSERT_NE(newYear, nullptr);
    EXPECT_TRUE(newYear->holiday);
    EXPECT_EQ(newYear->wage, 3);
    EXPECT_EQ(newYear->rest, 35);
    // A miss is a null pointer, both for a date before the calendar begins and for an unlisted day
    // inside its span, the 8th of October.
    EXPECT_EQ(list->FindInfo(At(2023, 10, 1, 0)), nullptr);
    EXPECT_EQ(list->FindInfo(At(2024, 10, 8, 0)), nullptr);
    // Month and day are padded to two digits and the year is not. The key must have the form of
    // the entries' dates, such as 2024-01-01, or no lookup would match.
    EXPECT_EQ(SpecialDayList::DateKey(At(5, 1, 9, 0)), "5-01-09");
    // From a stamp, on the current engine's clock: 2024-05-01 00:00 at UTC+8.
    const SpecialDay* mayDay = list->FindInfo(int64_t{1714492800});
    // In UTC this stamp is still 16:00 on the 30th of April, so the entry is found only if the
    // stamp is turned into local time first.
    ASSERT_NE(mayDay, nullptr);
    EXPECT_EQ(mayDay->name, "劳动节");

    manager.RequestSpecialDay();
    // The same address after a second request shows the list was not rebuilt, so pointers from
    // FindInfo() taken earlier still hold.
    EXPECT_EQ(AreaAdMgr::specialDayList(), list);  // parsed once
    EXPECT_TRUE(manager.HasSpecialDayInfo());
}

TEST_F(AreaAdMgrTest, TheLookupAsksTheConfiguredHostOnceOverTls) {
    WriteContent("publisher/AreaAdMgr.json",
                 R"({ "serviceHost": "ip.example.com:8443", "caBundle": "certs/service.pem", "timeoutSeconds": 4,
                      "maxResponseBytes": 2048 })");
    StartAt(At(2024, 2, 4, 10));
    // Scripted under the full address the manager must build: https, the configured host with its
    // port, and /getIp. It has to be in place before the first request.
    http->SetResponse("https://ip.example.com:8443/getIp",
                      {true, 200, R"({"code":0,"data":{"country":"中国","city":"成都市","ip":"1.2.3.4","server_time":5}})", ""});
    AreaAdMgr& manager = Manager();
    // The object's name matters, since the message sent at the end of this test finds the manager
    // by it.
    EXPECT_EQ(manager.GetGameObject().GetName(), "AreaAdMgr");
    EXPECT_EQ(&AreaAdMgr::Ins(GetWorld()), &manager);
    LogCapture capture;
    manager.CreateInstance();
    manager.RequestAdress();
    manager.CreateInstance();
    ASSERT_EQ(http->Requests().size(), 1u);  // one request per component, however often asked
    const HttpRequestOptions& options = http->Requests()[0].options;
    EXPECT_EQ(options.timeoutSeconds, 4);
    EXPECT_EQ(options.maxResponseBytes, 2048u);
    // A relative caBundle is resolved against the content folder, not the working directory.
    EXPECT_EQ(options.caBundleFile, (ContentFolder() / "certs/service.pem").string());
    EXPECT_TRUE(options.httpsOnly);
    // The client is told not to log failures itself; the manager writes its own line, and a second
    // one would break the rule of one line per lookup.
    EXPECT_FALSE(options.logFailure);
    EXPECT_FALSE(manager.是禁区);  // not before the answer
    Frames(1);
    EXPECT_TRUE(manager.是禁区);
    EXPECT_TRUE(capture.Contains("成都市"));
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(manager.HasStartedLookup());
    // RequestSpecialDay() is not called in this test, so the calendar was loaded along with the
    // manager's other work.
    EXPECT_TRUE(manager.HasSpecialDayInfo());
    // The host's message starts nothing more either.
    GetWorld().SendMessageTo("AreaAdMgr", "RequestAdress", "");
    EXPECT_EQ(http->Requests().size(), 1u);
}

TEST_F(AreaAdMgrTest, WithoutAUsableHostTheLookupSaysWhyAndSendsNothing) {
    const struct {
        const char* settings;  // empty: no file
        // In the order they must be logged. A refused host leaves the setting empty, so the second
        // case logs the settings error and then the same missing-host line as the first.
        std::vector<std::string> errors;
    } cases[] = {
        {"", {"Failed to get city address: no IP-lookup service host is set (publisher/AreaAdMgr.json, serviceHost)"}},
        {R"({ "serviceHost": "evil.example/steal?x=" })",
         {"publisher/AreaAdMgr.json: /serviceHost: expected a host name or address with an optional :port, not "
          "\"evil.example/steal?x=\"",
          "Failed to get city address: no IP-lookup service host is set (publisher/AreaAdMgr.json, serviceHost)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // The case without a file has to come first, because nothing in this loop removes a file
        // that an earlier case wrote.
        if (*c.settings) WriteContent("publisher/AreaAdMgr.json", c.settings);
        StartAt(At(2024, 2, 4, 10));
        // Opened after the start, yet it must catch the settings error: the file is read when the
        // manager is first used, not while the engine starts.
        LogCapture capture;
        Manager().RequestAdress();
        Frames(1);
        EXPECT_TRUE(http->Requests().empty());
        ASSERT_EQ(capture.Entries().size(), c.errors.size());
        for (size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_NE(capture.Entries()[i].message.find(c.errors[i]), std::string::npos) << capture.Entries()[i].message;
        }
        EXPECT_FALSE(Manager().是禁区);
    }
}

TEST(AreaAdSettingsTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({ "serviceHost": 5 })", "f.json: /serviceHost: expected a string"},
        {R"({ "serviceHost": "user@host" })", "f.json: /serviceHost: expected a host name or address with an optional :port, not \"user@host\""},
        {R"({ "serviceHost": "host:99999" })", "f.json: /serviceHost: expected a host name or address with an optional :port, not \"host:99999\""},
        {R"({ "timeoutSeconds": 0 })", "f.json: /timeoutSeconds: expected seconds between 0.5 and 120"},
        {R"({ "maxResponseBytes": 1e9 })", "f.json: /maxResponseBytes: expected a whole number of bytes between 256 and 1048576"},
        {R"({ "caBundle": [] })", "f.json: /caBundle: expected a file path"},
        {R"({ "host": "x" })", "f.json: /host: unknown setting (serviceHost, caBundle, timeoutSeconds, maxResponseBytes)"},
        {R"([1])", "f.json: /: expected an object"},
    };
    // Expected values come from a default-built object, so changing a default does not break this
    // test. The empty host is spelled out because it is what stops the lookup.
    const AreaAdSettings defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        const AreaAdSettings settings = AreaAdSettings::FromText("f.json", c.text, "content");
        // On failure the first logged line is shown, or nothing if the capture is empty, which
        // avoids indexing an empty list.
        EXPECT_TRUE(capture.Contains(c.error)) << (capture.Entries().empty() ? "" : capture.Entries()[0].message);
        EXPECT_EQ(settings.serviceHost, "");
        EXPECT_EQ(settings.timeoutSeconds, defaults.timeoutSeconds);
        EXPECT_EQ(settings.maxResponseBytes, defaults.maxResponseBytes);
    }
    // A bare name or address with an optional port passes. A scheme, a colon with no port after it
    // and empty text do not; in the table above, 99999 fails as it exceeds the highest port,
    // 65535.
    EXPECT_TRUE(AreaAdSettings::IsValidHost("127.0.0.1:443"));
    EXPECT_TRUE(AreaAdSettings::IsValidHost("ip.lumora-games.cn"));
    EXPECT_FALSE(AreaAdSettings::IsValidHost("https://x"));
    EXPECT_FALSE(AreaAdSettings::IsValidHost("x:"));
    EXPECT_FALSE(AreaAdSettings::IsValidHost(""));
}

TEST(AreaAdSettingsTest, TheShippedSettingsLoadCleanly) {
    LogCapture capture;
    // The path is relative, so the test has to run from the directory that holds the content
    // folder.
    const AreaAdSettings settings = AreaAdSettings::Load("content");
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_GT(settings.timeoutSeconds, 0.0);
}

}  // namespace
}  // namespace Lumora
