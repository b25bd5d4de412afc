// The IP lookup through the engine's real HTTP client, against a TLS server on loopback whose
// throw-away certificate the content's CA setting trusts: only an exactly listed city sets the
// flag, and every bad answer is one logged line that leaves it false.
#include "PublisherFixture.h"

#include "https/LoopbackHttpsServer.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "publisher/AreaAdMgr.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Lumora {
namespace {

using Testing::LoopbackHttpsServer;
using Testing::PublisherFixture;
using Testing::TestCertificate;
using namespace std::chrono_literals;

// The city is pasted into the JSON without escaping, so it must hold no quote or backslash. The
// other fields are the same for each answer, which leaves the city as the one thing a case varies.
std::string Answer(const std::string& city) {
    return R"({"code":0,"data":{"country":"中国","province":"四川省","city":")" + city +
           R"(","ip":"127.0.0.1","server_time":1707012000}})";
}

// Making certificates is done once for the suite and shared through the static pointers. What
// differs from test to test, the server and the run that talks to it, is made in the test bodies.
class AreaAdLookupTest : public PublisherFixture {
protected:
    static void SetUpTestSuite() {
        folder_ = new Testing::ScratchFolder("area-lookup");
        std::string error;
        trusted_ = new std::optional<TestCertificate>(TestCertificate::Make(*folder_, "service", "IP:127.0.0.1", &error));
        stranger_ = new std::optional<TestCertificate>(TestCertificate::Make(*folder_, "impostor", "IP:127.0.0.1", &error));
        error_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete trusted_;
        delete stranger_;
        delete error_;
    }
    void SetUp() override {
        PublisherFixture::SetUp();
        ::setenv("no_proxy", "127.0.0.1", 1);
        // SetUpTestSuite() only records a failure; it is reported here. A fatal failure in SetUp()
        // keeps the test body from running, so the bodies may dereference both optionals
        // unchecked.
        ASSERT_TRUE(*trusted_ && *stranger_) << *error_;
    }

    // A run whose lookup goes to `host` trusting only the service's certificate.
    void StartFor(const std::string& host, double timeoutSeconds = 5, int maxResponseBytes = 4096) {
        // Written before Start() so that the new run finds these values. std::to_string turns 0.5
        // into 0.500000, which is still a valid JSON number.
        WriteContent("publisher/AreaAdMgr.json", R"({ "serviceHost": ")" + host + R"(", "caBundle": ")" +
                                                     trusted_->value().certFile.string() + R"(", "timeoutSeconds": )" +
                                                     std::to_string(timeoutSeconds) + R"(, "maxResponseBytes": )" +
                                                     std::to_string(maxResponseBytes) + " }");
        Start();
    }

    // Frames until the lookup has answered (one line logged) or a limit that only keeps a broken
    // build from hanging.
    void FramesUntilLogged(const LogCapture& capture) {
        // Real time, since the transfer runs on a real socket. 30 s is well past the longest
        // time-out used here, 5 s, so a lookup that merely times out is still seen.
        const auto limit = std::chrono::steady_clock::now() + 30s;
        // The capture must be empty on entry, or the loop ends before the lookup has answered.
        // Running into the limit is not reported here; the callers' check for exactly one entry
        // fails then.
        while (capture.Entries().empty() && std::chrono::steady_clock::now() < limit) {
            Frames(1);
            std::this_thread::sleep_for(2ms);
        }
        // A second line from a repeated answer would land in the capture during these frames and
        // break the callers' count of one.
        Frames(2);  // nothing more arrives
    }

    static Testing::ScratchFolder* folder_;
    static std::optional<TestCertificate>* trusted_;
    static std::optional<TestCertificate>* stranger_;
    static std::string* error_;
};

Testing::ScratchFolder* AreaAdLookupTest::folder_ = nullptr;
std::optional<TestCertificate>* AreaAdLookupTest::trusted_ = nullptr;
std::optional<TestCertificate>* AreaAdLookupTest::stranger_ = nullptr;
std::string* AreaAdLookupTest::error_ = nullptr;

TEST_F(AreaAdLookupTest, OnlyACityWrittenExactlyAsListedMarksThePlayer) {
    // The near misses lack the last character, carry a space before or after, or use Latin
    // letters, so a comparison that trims or matches a prefix would fail. The empty city still
    // logs an entry, with an empty message.
    const struct {
        std::string city;
        bool listed;
    } cases[] = {
        {"成都市", true},  {"深圳市", true},    {"南京市", true},   {"北京市", false},
        {"成都", false},   {"成都市 ", false},  {" 深圳市", false}, {"Chengdu", false},
        {"南京", false},   {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        // A new server and a new run for each case: the request count starts at zero and the
        // manager has not asked yet.
        LoopbackHttpsServer server(**trusted_);
        ASSERT_TRUE(server.IsRunning()) << server.Error();
        server.SetRoute("/getIp", {200, Answer(c.city)});
        StartFor(server.HostAndPort());
        AreaAdMgr& manager = AreaAdMgr::Ins(GetWorld());
        // Opened after the start and before the request, so that start-up lines are not counted
        // and the answer's line is not missed.
        LogCapture capture;
        manager.RequestAdress();
        // The repeated call must join the first; the request count of 1 below proves it.
        manager.RequestAdress();
        FramesUntilLogged(capture);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
        EXPECT_EQ(capture.Entries()[0].message, c.city);
        EXPECT_EQ(manager.是禁区, c.listed);
        EXPECT_EQ(server.RequestCount("/getIp"), 1);
    }
}

TEST_F(AreaAdLookupTest, EveryBadAnswerIsOneLoggedLineAndTheFlagStaysFalse) {
    const std::string lineStart = "Failed to get city address: ";
    const struct {
        const char* what;
        // Status, body, delay in seconds and content type. The 500, slow, impostor and refused
        // rows carry a listed city, so the flag would turn true if the failure were overlooked.
        LoopbackHttpsServer::Route route;
        bool impostor = false;       // the server shows a certificate the setting does not trust
        bool refused = false;        // nothing listens on the port
        double timeoutSeconds = 5;
        // A fragment only. "imed out" and "onnect" leave out the first letter so that either
        // capitalisation matches.
        const char* errorPart;
    } cases[] = {
        {"not JSON", {200, "<html>成都市</html>", 0, "text/html"}, false, false, 5, "the answer is not JSON"},
        {"a JSON list", {200, "[\"成都市\"]"}, false, false, 5, "the answer is not a JSON object"},
        {"no data", {200, R"({"code":0,"city":"成都市"})"}, false, false, 5, "the answer has no data"},
        {"data without a city", {200, R"({"code":0,"data":{"province":"四川省"}})"}, false, false, 5,
         "the answer has no data.city"},
        {"a city that is not text", {200, R"({"code":0,"data":{"city":7}})"}, false, false, 5, "the answer has no data.city"},
        {"server error", {500, Answer("成都市")}, false, false, 5, "HTTP status 500"},
        {"answer over the size cap", {200, Answer(std::string(6000, 'x'))}, false, false, 5, "response larger than 4096 bytes"},
        {"slow answer past the time-out", {200, Answer("成都市"), 3.0}, false, false, 0.5, "imed out"},
        {"wrong certificate", {200, Answer("成都市")}, true, false, 5, "certificate"},
        {"refused connection", {200, Answer("成都市")}, false, true, 5, "onnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // StartFor() writes the trusted certificate into the settings in each case, so a server
        // showing the stranger's fails in the TLS handshake.
        LoopbackHttpsServer server(c.impostor ? **stranger_ : **trusted_);
        ASSERT_TRUE(server.IsRunning()) << server.Error();
        server.SetRoute("/getIp", c.route);
        // For a refused connection the server still runs, but the settings point at a port where
        // nothing listens.
        const std::string host =
            c.refused ? "127.0.0.1:" + std::to_string(LoopbackHttpsServer::UnusedPort()) : server.HostAndPort();
        StartFor(host, c.timeoutSeconds);
        AreaAdMgr& manager = AreaAdMgr::Ins(GetWorld());
        LogCapture capture;
        manager.CreateInstance();
        FramesUntilLogged(capture);
        ASSERT_EQ(capture.Entries().size(), 1u);
        const LogEntry& line = capture.Entries()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        // rfind with position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(line.message.rfind(lineStart, 0), 0u) << line.message;
        EXPECT_NE(line.message.find(c.errorPart), std::string::npos) << line.message;
        EXPECT_FALSE(manager.是禁区);
        // The game goes on, and asking again starts nothing.
        manager.RequestAdress();
        Frames(3);
        EXPECT_EQ(capture.Entries().size(), 1u);
        // At most one, not exactly one: the refused and wrong-certificate cases never get as far
        // as an HTTP request.
        EXPECT_LE(server.RequestCount("/getIp"), 1);
    }
}

TEST_F(AreaAdLookupTest, ALookupThatAnswersAfterItsComponentWentChangesNothing) {
    LoopbackHttpsServer server(**trusted_);
    ASSERT_TRUE(server.IsRunning()) << server.Error();
    // The 0.2 s delay leaves time to destroy the component while the answer is still on its way.
    server.SetRoute("/getIp", {200, Answer("成都市"), 0.2});
    StartFor(server.HostAndPort());
    AreaAdMgr::Ins(GetWorld()).RequestAdress();
    GetWorld().Destroy(AreaAdMgr::Ins(GetWorld()).GetGameObject());
    LogCapture capture;
    const auto limit = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < limit && server.RequestCount("/getIp") == 0) Frames(1);
    // Twice the server's delay, so the answer has come in before the next frames give it a chance
    // to be delivered.
    std::this_thread::sleep_for(400ms);
    Frames(3);
    EXPECT_TRUE(capture.Entries().empty());
    // A new component is a new lookup.
    AreaAdMgr& fresh = AreaAdMgr::Ins(GetWorld());
    // Ins() makes a new component here, and neither the started mark nor the flag may carry over
    // from the destroyed one.
    EXPECT_FALSE(fresh.HasStartedLookup());
    EXPECT_FALSE(fresh.是禁区);
}

}  // namespace
}  // namespace Lumora
