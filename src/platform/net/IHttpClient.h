#pragma once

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

// HTTP GET with a text answer. Completions are delivered only from Poll(), which the engine calls
// once per frame on the main thread, so game code never sees a callback from another thread or
// in the middle of its own call to Get.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // Starts a request; callback runs exactly once from a later Poll() (unless the client is
    // destroyed first, in which case it never runs). timeoutSeconds <= 0 uses the default.
    virtual void Get(std::string url, double timeoutSeconds, HttpCallback callback) = 0;
    // Main thread, once per frame: runs the callbacks of every request that has finished.
    virtual void Poll() = 0;
};

}  // namespace Lumora
