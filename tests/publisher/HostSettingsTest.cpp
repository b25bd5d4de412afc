/*
 * Checks how the host settings are read and which host they lead to. JSON text goes through
 * FromText, or a content folder through Load, and the resulting settings pick the bridge that
 * CreateHostBridge builds. A value that cannot be used is logged with the file name and its path
 * in the JSON, while the field keeps its default.
 */
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/NullHostBridge.h"
#include "platform/log/Log.h"
#include "publisher/HostSettings.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

TEST(HostSettingsTest, TheFileChoosesTheBackEndAndItsOptions) {
    LogCapture capture;
    const HostSettings settings = HostSettings::FromText("Host.json", R"({
        "backend": "desktop", "supportMailDomain": "@example.org",
        "desktop": { "rewardDelaySeconds": 0.25, "rewardWatched": false, "advertisementSeconds": 0,
                     "queryAnswers": { "SetZhuXiao": "-1" } } })");
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(settings.backend, HostSettings::Backend::Desktop);
    EXPECT_EQ(settings.supportMailDomain, "@example.org");
    // 0.25 is exact in binary, so comparing the float for equality is reliable.
    EXPECT_EQ(settings.desktop.rewardDelaySeconds, 0.25f);
    EXPECT_FALSE(settings.desktop.rewardWatched);
    EXPECT_EQ(settings.desktop.advertisementSeconds, 0.0f);
    EXPECT_EQ(settings.desktop.queryAnswers.at("SetZhuXiao"), "-1");

    auto host = CreateHostBridge(settings);
    auto* desktop = dynamic_cast<DesktopHostBridge*>(host.get());
    // ASSERT ends the test on a wrong bridge type, before the pointer is used.
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->Settings().rewardDelaySeconds, 0.25f);
    EXPECT_NE(dynamic_cast<NullHostBridge*>(CreateHostBridge(HostSettings{}).get()), nullptr);
}

TEST(HostSettingsTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds a single fault, reported at the innermost value: the number in queryAnswers
    // at /desktop/queryAnswers/SetEmail, a root of the wrong type at /.
    const Case cases[] = {
        {R"({ "backend": "phone" })", "Host.json: /backend: unknown host back end \"phone\" (none, desktop)"},
        {R"({ "backend": 1 })", "Host.json: /backend: expected a string"},
        {R"({ "desktop": { "rewardDelaySeconds": -1 } })",
         "Host.json: /desktop/rewardDelaySeconds: expected seconds between 0 and 3600"},
        {R"({ "desktop": { "rewardDelaySeconds": "2" } })",
         "Host.json: /desktop/rewardDelaySeconds: expected seconds between 0 and 3600"},
        {R"({ "desktop": { "queryAnswers": { "SetEmail": 5 } } })",
         "Host.json: /desktop/queryAnswers/SetEmail: expected a string"},
        {R"({ "desktop": [] })", "Host.json: /desktop: expected an object"},
        {R"([])", "Host.json: /: expected an object"},
    };
    const HostSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One capture per case, so that an earlier case's message cannot satisfy this one.
        LogCapture capture;
        const HostSettings settings = HostSettings::FromText("Host.json", c.text);
        EXPECT_TRUE(capture.Contains(c.error)) << (capture.Entries().empty() ? "" : capture.Entries()[0].message);
        EXPECT_EQ(settings.backend, HostSettings::Backend::None);
        EXPECT_EQ(settings.desktop.rewardDelaySeconds, defaults.desktop.rewardDelaySeconds);
        EXPECT_TRUE(settings.desktop.queryAnswers.empty());
    }
    LogCapture capture;
    HostSettings::FromText("Host.json", "{ \"backend\": ");
    // Only the file name and the root path are checked; the wording after them is left open.
    EXPECT_TRUE(capture.ContainsSubstring("Host.json: /: ")) << capture.Entries().size();
}

TEST(HostSettingsTest, TheShippedContentRunsTheDesktopHost) {
    LogCapture capture;
    // Both folders are relative paths, so the test has to run from the directory that holds
    // content and tests.
    EXPECT_EQ(HostSettings::Load("content").backend, HostSettings::Backend::Desktop);
    EXPECT_TRUE(capture.Entries().empty());
    // A content folder without the file has no host.
    EXPECT_EQ(HostSettings::Load("tests/fixtures/engine").backend, HostSettings::Backend::None);
}

}  // namespace
}  // namespace Lumora
