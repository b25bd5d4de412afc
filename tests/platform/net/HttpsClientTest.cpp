// The client against a real TLS server on loopback: certificates are checked against the
// request's CA bundle (or the system's store), and a request may narrow scheme and size.
#include "platform/net/HttpClient.h"

#include "https/LoopbackHttpsServer.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace Lumora {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackHttpsServer;
using Testing::TestCertificate;

class HttpsClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new Testing::ScratchFolder("https-client");
        std::string error;
        trusted_ = new std::optional<TestCertificate>(TestCertificate::Make(*folder_, "trusted", "IP:127.0.0.1", &error));
        stranger_ = new std::optional<TestCertificate>(TestCertificate::Make(*folder_, "stranger", "IP:127.0.0.1", &error));
        otherName_ =
            new std::optional<TestCertificate>(TestCertificate::Make(*folder_, "other-name", "DNS:elsewhere.invalid", &error));
        makeError_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete trusted_;
        delete stranger_;
        delete otherName_;
        delete makeError_;
    }
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1);
        ASSERT_TRUE(*trusted_ && *stranger_ && *otherName_) << *makeError_;
    }

    // One GET, polled like the frame loop until it answered.
    static HttpResponse Fetch(HttpClient& client, const std::string& url, const HttpRequestOptions& options) {
        std::optional<HttpResponse> answer;
        client.Get(url, options, [&](const HttpResponse& response) { answer = response; });
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (!answer && std::chrono::steady_clock::now() < limit) {
            client.Poll();
            std::this_thread::sleep_for(2ms);
        }
        return answer.value_or(HttpResponse{false, 0, "", "no answer"});
    }

    static Testing::ScratchFolder* folder_;
    static std::optional<TestCertificate>* trusted_;
    static std::optional<TestCertificate>* stranger_;
    static std::optional<TestCertificate>* otherName_;
    static std::string* makeError_;
};

Testing::ScratchFolder* HttpsClientTest::folder_ = nullptr;
std::optional<TestCertificate>* HttpsClientTest::trusted_ = nullptr;
std::optional<TestCertificate>* HttpsClientTest::stranger_ = nullptr;
std::optional<TestCertificate>* HttpsClientTest::otherName_ = nullptr;
std::string* HttpsClientTest::makeError_ = nullptr;

TEST_F(HttpsClientTest, OnlyACertificateOfTheBundleForTheRightHostIsAccepted) {
    const struct {
        const char* name;
        const TestCertificate& serverIdentity;
        std::string caBundle;  // empty: the system's store
        bool ok;
        const char* errorPart;
    } cases[] = {
        {"certificate of the bundle", **trusted_, trusted_->value().certFile.string(), true, ""},
        {"self-signed, system store", **trusted_, "", false, "certificate"},
        {"another certificate", **stranger_, trusted_->value().certFile.string(), false, "certificate"},
        {"trusted, but for another host", **otherName_, otherName_->value().certFile.string(), false, "host name"},
        {"bundle file missing", **trusted_, (*folder_ / "missing.crt").string(), false, "certificate file"},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpsServer server(c.serverIdentity);
        ASSERT_TRUE(server.IsRunning()) << server.Error();
        server.SetRoute("/hello", {200, "hello"});
        HttpRequestOptions options;
        options.timeoutSeconds = 5;
        options.caBundleFile = c.caBundle;
        options.logFailure = false;
        LogCapture capture;
        const HttpResponse response = Fetch(client, server.Url("/hello"), options);
        EXPECT_EQ(response.ok, c.ok) << response.error;
        EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
        EXPECT_EQ(response.body, c.ok ? "hello" : "");
        EXPECT_EQ(server.RequestCount("/hello"), c.ok ? 1 : 0);  // a refused peer never sees the request
        EXPECT_TRUE(capture.Entries().empty());                  // the caller reports failures itself
    }
}

TEST_F(HttpsClientTest, ARequestNarrowsSchemeAndSize) {
    LoopbackHttpsServer server(**trusted_);
    ASSERT_TRUE(server.IsRunning()) << server.Error();
    server.SetRoute("/big", {200, std::string(4096, 'x')});
    HttpClient client;
    HttpRequestOptions options;
    options.timeoutSeconds = 5;
    options.caBundleFile = trusted_->value().certFile.string();
    options.httpsOnly = true;
    options.maxResponseBytes = 1024;
    LogCapture capture;

    HttpResponse response = Fetch(client, server.Url("/big"), options);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "response larger than 1024 bytes");
    response = Fetch(client, "http://" + server.HostAndPort() + "/big", options);
    EXPECT_EQ(response.error, "only https URLs are accepted for this request");
    options.maxResponseBytes = 0;  // the client's own cap
    EXPECT_TRUE(Fetch(client, server.Url("/big"), options).ok);
    // With logging left on, a failure is the client's warning.
    EXPECT_EQ(capture.Count("[Http]: GET " + server.Url("/big") + " failed: response larger than 1024 bytes"), 1u);
}

}  // namespace
}  // namespace Lumora
