#pragma once

#include "platform/net/IHttpClient.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

// Scripted stand-in for tests: no network, answers come from SetResponse and are delivered on the
// next Poll, in the order the requests were made, just like the real client's contract.
class FakeHttpClient final : public IHttpClient {
public:
    struct Request {
        std::string url;
        double timeoutSeconds = 0.0;
        HttpRequestOptions options;
    };

    // The answer to every later GET of exactly this URL (replaces an earlier one).
    void SetResponse(const std::string& url, HttpResponse response);
    // The answer to URLs without their own; by default a failure "no scripted response".
    void SetDefaultResponse(HttpResponse response);

    using IHttpClient::Get;
    // Answers as scripted; an https-only request for another scheme fails as the real client's
    // would, and a body over the request's cap fails with the real client's error.
    void Get(std::string url, const HttpRequestOptions& options, HttpCallback callback) override;
    void Poll() override;

    const std::vector<Request>& Requests() const { return requests_; }
    size_t PendingCount() const { return queued_.size(); }

private:
    struct Queued {
        HttpCallback callback;
        HttpResponse response;
    };
    std::map<std::string, HttpResponse> responses_;
    std::optional<HttpResponse> defaultResponse_;
    std::vector<Request> requests_;
    std::vector<Queued> queued_;
};

}  // namespace Lumora
