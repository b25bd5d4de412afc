#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Lumora {

struct HttpResponse {
    bool ok = false;    // the transfer completed with a 2xx status
    int status = 0;     // HTTP status, 0 when no answer arrived
    std::string body;   // the answer's body (also for non-2xx answers); empty on transport failures
    std::string error;  // why ok is false; empty when ok
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// What one request may do beyond the client's defaults. Certificates are always verified (peer
// and host name); these only narrow what is accepted.
struct HttpRequestOptions {
    double timeoutSeconds = 0.0;  // the whole transfer; <= 0: the client's default
    size_t maxResponseBytes = 0;  // 0: the client's cap; otherwise the smaller of the two
    // A PEM file of the certificate authorities to trust instead of the system's (a service with
    // a private CA, a test server); empty: the system's store.
    std::string caBundleFile;
    bool httpsOnly = false;   // refuse any other scheme, redirects included
    bool logFailure = true;   // the client's own warning; off for a caller that reports it itself
};

// HTTP GET with a text answer. Completions are delivered only from Poll(), which the engine calls
// once per frame on the main thread, so game code never sees a callback from another thread or
// in the middle of its own call to Get.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // Starts a request; callback runs exactly once from a later Poll() (unless the client is
    // destroyed first, in which case it never runs).
    virtual void Get(std::string url, const HttpRequestOptions& options, HttpCallback callback) = 0;
    // timeoutSeconds <= 0 uses the default.
    void Get(std::string url, double timeoutSeconds, HttpCallback callback) {
        HttpRequestOptions options;
        options.timeoutSeconds = timeoutSeconds;
        Get(std::move(url), options, std::move(callback));
    }
    // Main thread, once per frame: runs the callbacks of every request that has finished.
    virtual void Poll() = 0;
};

}  // namespace Lumora
