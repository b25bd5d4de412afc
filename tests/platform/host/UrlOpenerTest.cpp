/*
 * Tests the path of a link from the game to the system browser. A link is first judged by its
 * form, then given to an opener or refused with one log entry. A recording opener shows what gets
 * through, and the desktop opener is run for real against a small script that writes down its
 * arguments.
 */
#include "platform/host/DesktopUrlOpener.h"
#include "platform/host/IUrlOpener.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Lumora {
namespace {

TEST(UrlOpenerTest, OnlyHttpAndHttpsLinksWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://lumora.games/privacy", true},
        {"http://lumora.games", true},
        {"HTTPS://Lumora.Games/Terms?lang=zh#top", true},  // schemes are case-insensitive
        {"https://例子.测试/隐私", true},                    // any Unicode after the scheme
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:support@lumora.games", false},
        {"ftp://lumora.games", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"httpx://lumora.games", false},
        {"https:lumora.games", false},  // no "//": no host
        {"https://", false},
        {"https:///path", false},
        {"--help", false},  // would be read as an option by the desktop opener
        {"https://lumora.games/a b", false},
        {"https://lumora.games/\nrm -rf ~", false},
        {"", false},
    };
    // A fresh opener and capture for each row keep the counts at zero or one. Every row checks
    // that the predicate and the opening call agree, and that a refusal logs exactly once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        RecordingUrlOpener opener;
        LogCapture capture;
        EXPECT_EQ(IsWebUrl(c.url), c.opened);
        EXPECT_EQ(OpenWebPage(opener, c.url), c.opened);
        EXPECT_EQ(opener.Opened().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(capture.Entries().size(), c.opened ? 0u : 1u);
    }
}

TEST(UrlOpenerTest, RefusalNamesTheLinkWithItsControlCharactersEscaped) {
    RecordingUrlOpener opener;
    LogCapture capture;
    EXPECT_FALSE(OpenWebPage(opener, "file:///tmp/x\n"));
    // The newline becomes the four characters \x0a, so a link cannot break the log entry into two
    // lines.
    EXPECT_TRUE(capture.Contains("[Url]: Refused to open \"file:///tmp/x\\x0a\": only http and https links are opened"));
}

// The desktop opener hands the link over as one argument with no shell in between: shell syntax
// in a link stays text.
TEST(UrlOpenerTest, DesktopOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
    const Testing::ScratchFolder scratch("url");
    const std::filesystem::path dir = scratch.Path();
    const auto recorder = dir / "opener";
    const auto record = dir / "arguments";
    const auto injected = dir / "injected";
    // The script writes the number of arguments, then each argument on its own line.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << "'\n";
    // Without the execute permission the script could not be started.
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);

    // A shell would run the $(...) part and create the injected file. ${IFS} takes the place of a
    // space, because a link with a real space is refused before it gets this far.
    const std::string url = "https://lumora.games/p?a=1&b=$(touch${IFS}" + injected.string() + ");c=`id`|x>y";
    DesktopUrlOpener opener(recorder.string());
    ASSERT_TRUE(opener.Open(url));
    // The opener runs as a separate process; reading the record before it ends could find the file
    // missing or half written.
    opener.WaitForOpeners();

    std::stringstream arguments;
    arguments << std::ifstream(record).rdbuf();
    // The leading 1 shows that the whole link arrived as a single argument.
    EXPECT_EQ(arguments.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(injected));

    {
        LogCapture capture;
        // Open checks the scheme itself, so calling it without OpenWebPage does not get around the
        // rule.
        EXPECT_FALSE(opener.Open("file:///etc/passwd"));
        EXPECT_TRUE(capture.Contains("[Url]: The desktop opener refuses a link that is not http or https"));
    }
    {
        DesktopUrlOpener missing((dir / "no-such-opener").string());
        LogCapture capture;
        EXPECT_FALSE(missing.Open("https://lumora.games"));
        EXPECT_TRUE(capture.ContainsSubstring("could not be started to open a web page"));
    }
}

}  // namespace
}  // namespace Lumora
