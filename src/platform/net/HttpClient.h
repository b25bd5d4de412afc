#pragma once

#include "platform/net/IHttpClient.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

namespace Lumora {

// libcurl back end. Requests run on one worker thread (started at the first Get) that drives all
// transfers at once. Only http and https are accepted (https alone for a request that asks), also
// for redirects, and a request made over https is never redirected to plain http; redirects are
// limited, answers larger than the cap fail, the time-out covers the whole transfer, and TLS peers
// are always verified, against the system's certificate store or a request's own CA bundle. At
// most maxRequestsInFlight requests wait for their callback at a time; more fail at once (through
// Poll, like every failure). A worker that cannot be started fails the requests it was to run.
// Destroying the client aborts what is still running and joins the worker; no callback runs
// after it, also when a callback is what destroys it.
// The web build has the same class on the browser's fetch (HttpClientFetch.cpp).
class HttpClient final : public IHttpClient {
public:
    struct Settings {
        size_t maxResponseBytes = 1024 * 1024;
        long maxRedirects = 5;
        double defaultTimeoutSeconds = 30.0;
        size_t maxRequestsInFlight = 16;
        // Starts the worker; the default makes a std::thread (tests make it fail).
        std::function<std::thread(std::function<void()>)> startWorker;
    };
    static constexpr double kMaxTimeoutSeconds = 3600.0;

    HttpClient();
    explicit HttpClient(Settings settings);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    using IHttpClient::Get;
    void Get(std::string url, const HttpRequestOptions& options, HttpCallback callback) override;
    void Poll() override;

    // Requests whose callback has not run yet (main thread).
    size_t PendingCount() const;
    // Finished requests waiting for the next Poll (any thread).
    size_t CompletedCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Lumora
