#include "platform/net/HttpClient.h"

#include "LoopbackHttpServer.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace Lumora {
namespace {

using namespace std::chrono_literals;

// Calls Poll like the frame loop until every callback ran; the limit only keeps a broken build
// from hanging, it measures nothing.
bool PollUntilDone(HttpClient& client) {
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < limit) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    return client.PendingCount() == 0;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1);  // a proxy in the environment must not see loopback requests
        ASSERT_GT(server_.Port(), 0);
    }
    LoopbackHttpServer server_;
};

TEST_F(HttpClientTest, AnswersAndFailures) {
    const struct {
        const char* name;
        std::string url;
        double timeoutSeconds;
        bool ok;
        int status;  // -1: not checked
        std::string body;
        std::string errorPart;
    } cases[] = {
        {"200", server_.Url("/hello"), 5, true, 200, "hello", ""},
        {"404 keeps the body", server_.Url("/missing"), 5, false, 404, "no such page", "HTTP status 404"},
        {"time-out", server_.Url("/silent"), 0.2, false, 0, "", "timed out"},
        {"refused connection", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/", 5,
         false, 0, "", "onnect"},
        {"answer over the size cap", server_.Url("/big"), 5, false, -1, "", "response larger than 1048576 bytes"},
        {"redirect to file://", server_.Url("/redirect-file"), 5, false, -1, "", "file"},
        {"redirect loop", server_.Url("/loop"), 5, false, -1, "", "redirects"},
        {"file URL", "file:///etc/passwd", 5, false, 0, "", "only http and https URLs are accepted"},
        {"ftp URL", "ftp://127.0.0.1/", 5, false, 0, "", "only http and https URLs are accepted"},
        {"no scheme", "127.0.0.1/hello", 5, false, 0, "", "malformed URL"},
    };

    HttpClient client;
    std::vector<std::optional<HttpResponse>> answers(std::size(cases));
    std::vector<int> calls(std::size(cases), 0);
    // All at once: one worker drives them side by side, and the slow ones hold up nothing.
    for (size_t i = 0; i < std::size(cases); ++i) {
        client.Get(cases[i].url, cases[i].timeoutSeconds, [&, i](const HttpResponse& response) {
            answers[i] = response;
            ++calls[i];
        });
    }
    LogCapture capture;
    ASSERT_TRUE(PollUntilDone(client));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calls[i], 1);
        ASSERT_TRUE(answers[i]);
        const HttpResponse& response = *answers[i];
        EXPECT_EQ(response.ok, c.ok);
        if (c.status >= 0) {
            EXPECT_EQ(response.status, c.status);
        }
        EXPECT_EQ(response.body, c.body);
        if (c.errorPart.empty()) {
            EXPECT_EQ(response.error, "");
        } else {
            EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
        }
    }
    EXPECT_TRUE(capture.Contains("[Http]: GET " + server_.Url("/missing") + " failed: HTTP status 404"));
    EXPECT_EQ(capture.Entries().size(), std::size(cases) - 1);  // one warning per failure
}

TEST_F(HttpClientTest, LogLeavesOutCredentialsAndQuery) {
    HttpClient client;
    const std::string url =
        "http://player:secret@127.0.0.1:" + std::to_string(server_.Port()) + "/missing?token=abc#frag";
    client.Get(url, 5, nullptr);
    LogCapture capture;
    ASSERT_TRUE(PollUntilDone(client));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "[Http]: GET " + server_.Url("/missing") + " failed: HTTP status 404");
}

TEST_F(HttpClientTest, CallbackRunsOnlyInsidePoll) {
    HttpClient client;
    int calls = 0;
    client.Get(server_.Url("/hello"), 5, [&](const HttpResponse& response) {
        EXPECT_EQ(response.body, "hello");
        ++calls;
    });
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (client.CompletedCount() == 0 && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(2ms);
    ASSERT_EQ(client.CompletedCount(), 1u);
    EXPECT_EQ(calls, 0);  // finished on the worker, but not delivered yet

    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.PendingCount(), 0u);
    client.Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWithoutCallbacks) {
    int calls = 0;
    {
        HttpClient client;
        client.Get(server_.Url("/silent"), 30, [&](const HttpResponse&) { ++calls; });
        client.Get(server_.Url("/hello"), 30, [&](const HttpResponse&) { ++calls; });
        client.Get("file:///etc/passwd", 30, [&](const HttpResponse&) { ++calls; });
        std::this_thread::sleep_for(50ms);  // let the transfers get under way
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, RequestsPastTheCapInFlightFailAtOnce) {
    HttpClient::Settings settings;
    settings.maxRequestsInFlight = 3;
    HttpClient client(settings);
    std::vector<HttpResponse> answers;
    for (int i = 0; i < 5; ++i) {
        client.Get(server_.Url("/hello"), 5, [&](const HttpResponse& response) { answers.push_back(response); });
    }
    LogCapture capture;
    ASSERT_TRUE(PollUntilDone(client));
    ASSERT_EQ(answers.size(), 5u);
    size_t refused = 0;
    for (const HttpResponse& answer : answers) {
        if (answer.ok) continue;
        EXPECT_EQ(answer.error, "too many requests in flight (at most 3)");
        ++refused;
    }
    EXPECT_EQ(refused, 2u);

    // Answered, they make room again.
    bool ok = false;
    client.Get(server_.Url("/hello"), 5, [&](const HttpResponse& response) { ok = response.ok; });
    ASSERT_TRUE(PollUntilDone(client));
    EXPECT_TRUE(ok);
}

TEST_F(HttpClientTest, AWorkerThatCannotStartFailsItsRequests) {
    HttpClient::Settings settings;
    int starts = 0;
    settings.startWorker = [&](std::function<void()>) -> std::thread {
        ++starts;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    HttpClient client(settings);
    std::optional<HttpResponse> answer;
    client.Get(server_.Url("/hello"), 5, [&](const HttpResponse& response) { answer = response; });
    LogCapture capture;
    ASSERT_TRUE(PollUntilDone(client));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->error.rfind("cannot start the network thread: ", 0), 0u) << answer->error;
    // The next request tries again.
    client.Get(server_.Url("/hello"), 5, nullptr);
    ASSERT_TRUE(PollUntilDone(client));
    EXPECT_EQ(starts, 2);
}

TEST_F(HttpClientTest, ACallbackMayDestroyTheClient) {
    auto client = std::make_unique<HttpClient>();
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        client->Get(server_.Url("/hello"), 5, [&](const HttpResponse&) {
            ++calls;
            client.reset();
        });
    }
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (client && client->CompletedCount() < 3 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(client);
    client->Poll();  // the first callback destroys it; the rest never run
    EXPECT_FALSE(client);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Lumora
