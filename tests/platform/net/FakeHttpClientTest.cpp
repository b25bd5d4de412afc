#include "platform/net/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

TEST(FakeHttpClientTest, ScriptedAnswersArriveOnPollInRequestOrder) {
    FakeHttpClient client;
    client.SetResponse("https://svc.example/getIp", {true, 200, R"({"data":{"city":"成都市"}})", ""});

    std::vector<std::string> seen;
    client.Get("https://svc.example/other", 5, [&](const HttpResponse& r) { seen.push_back("other:" + r.error); });
    client.Get("https://svc.example/getIp", 7, [&](const HttpResponse& r) {
        seen.push_back("getIp:" + r.body);
        // A request made from a callback waits for the next Poll.
        client.Get("https://svc.example/getIp", 1, [&](const HttpResponse&) { seen.push_back("again"); });
    });
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(client.Requests().size(), 2u);
    EXPECT_EQ(client.Requests()[1].timeoutSeconds, 7);

    client.Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"other:no scripted response for https://svc.example/other",
                                              R"(getIp:{"data":{"city":"成都市"}})"}));
    EXPECT_EQ(client.PendingCount(), 1u);
    client.Poll();
    EXPECT_EQ(seen.back(), "again");

    client.SetDefaultResponse({false, 503, "", "HTTP status 503"});
    HttpResponse last;
    client.Get("https://svc.example/down", 5, [&](const HttpResponse& r) { last = r; });
    client.Poll();
    EXPECT_EQ(last.status, 503);
}

}  // namespace
}  // namespace Lumora
