// HttpClient in the web build: the browser's fetch. The page's JavaScript runs the transfers and
// reports each end through lumora_http_done, which only files the answer; Poll hands it to the
// game on the main thread like the native client does. The same rules hold: http and https only,
// a time-out over the whole transfer, answers over the size limit fail, at most
// maxRequestsInFlight wait for their callback, a callback may destroy the client, and an https
// request that ends on plain http fails. The browser follows redirects itself (it keeps them to
// http and https), so maxRedirects is not applied here.
#include "platform/net/HttpClient.h"

#include "platform/log/Log.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Lumora {
namespace {

// Where the page files finished transfers until the next Poll.
struct FetchInbox {
    std::vector<std::pair<uint64_t, HttpResponse>> completed;
};

}  // namespace

struct HttpClient::Impl : FetchInbox {
    Settings settings;
    struct Pending {
        HttpCallback callback;
        std::string displayUrl;
        bool logFailure = true;
    };
    std::unordered_map<uint64_t, Pending> pending;
    uint64_t nextId = 1;
    // Cleared when the client goes: Poll checks it after each callback, which may destroy it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Lumora

namespace {

// The page keeps the live clients by address, so that a transfer that ends after its client was
// destroyed reports nothing, and aborts their transfers when they go.
// clang-format off
EM_JS(void, lumora_http_start, (void* client, double id, const char* url, double timeoutMs, double maxBytes), {
    var live = Module.lumoraHttp || (Module.lumoraHttp = new Map());
    if (!live.has(client)) live.set(client, new Set());
    var text = UTF8ToString(url);
    var done = function(status, ok, bytes, error) {
        if (!live.has(client)) return;
        var body = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, body);
        var errorLength = lengthBytesUTF8(error) + 1;
        var errorText = _malloc(errorLength);
        stringToUTF8(error, errorText, errorLength);
        _lumora_http_done(client, id, status, ok ? 1 : 0, body, bytes.length, errorText);
        _free(body);
        _free(errorText);
    };
    var parsed = null;
    try { parsed = new URL(text); } catch (e) {}
    if (!parsed) return done(0, false, new Uint8Array(0), "malformed URL");
    if (parsed.protocol !== "http:" && parsed.protocol !== "https:") {
        return done(0, false, new Uint8Array(0), "only http and https URLs are accepted");
    }
    var abort = new AbortController();
    live.get(client).add(abort);
    var timer = setTimeout(function() { abort.abort(); }, timeoutMs);
    var status = 0;
    fetch(parsed.href, { method: "GET", redirect: "follow", signal: abort.signal, credentials: "omit" })
        .then(function(response) {
            status = response.status;
            // The browser followed the redirects: an https request must not have ended on http.
            if (parsed.protocol === "https:" && response.url && response.url.indexOf("http:") === 0) {
                throw new TypeError("redirected from https to http");
            }
            var length = Number(response.headers.get("Content-Length"));
            if (length > maxBytes) throw new RangeError("too large");
            return response.arrayBuffer();
        })
        .then(function(buffer) {
            if (buffer.byteLength > maxBytes) throw new RangeError("too large");
            var ok = status >= 200 && status < 300;
            done(status, ok, new Uint8Array(buffer), ok ? "" : "HTTP status " + status);
        })
        .catch(function(error) {
            var why = error instanceof RangeError ? "response larger than " + maxBytes + " bytes"
                    : abort.signal.aborted ? "timed out after " + timeoutMs + " ms"
                    : String(error && error.message || error);
            done(status, false, new Uint8Array(0), why);
        })
        .finally(function() {
            clearTimeout(timer);
            if (live.has(client)) live.get(client).delete(abort);
        });
});

EM_JS(void, lumora_http_forget, (void* client), {
    var live = Module.lumoraHttp;
    if (!live || !live.has(client)) return;
    live.get(client).forEach(function(abort) { abort.abort(); });
    live.delete(client);
});
// clang-format on

// scheme://host[:port]/path of a URL for the log: user info, query and fragment may hold secrets.
std::string DisplayUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "<malformed URL>";
    size_t end = url.find_first_of("?#", scheme + 3);
    std::string shown = url.substr(0, end);
    const size_t hostStart = scheme + 3;
    const size_t at = shown.find('@', hostStart);
    const size_t slash = shown.find('/', hostStart);
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lumora_http_done(void* client, double id, int status, int ok, const char* body,
                                                      int bodyLength, const char* error) {
    auto* inbox = static_cast<Lumora::FetchInbox*>(client);
    Lumora::HttpResponse response;
    response.status = status;
    response.ok = ok != 0;
    response.body.assign(body, static_cast<size_t>(std::max(0, bodyLength)));
    response.error = error ? error : "";
    inbox->completed.emplace_back(static_cast<uint64_t>(id), std::move(response));
}

namespace Lumora {

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : impl_(std::make_unique<Impl>()) { impl_->settings = settings; }

HttpClient::~HttpClient() {
    *impl_->alive = false;
    lumora_http_forget(static_cast<FetchInbox*>(impl_.get()));
}

// The browser keeps its own certificate store: a request's CA bundle does not apply here.
void HttpClient::Get(std::string url, const HttpRequestOptions& options, HttpCallback callback) {
    const uint64_t id = impl_->nextId++;
    const bool tooMany = impl_->pending.size() >= impl_->settings.maxRequestsInFlight;
    impl_->pending[id] = {std::move(callback), DisplayUrl(url), options.logFailure};
    std::string refusal;
    if (options.httpsOnly && url.rfind("https://", 0) != 0) refusal = "only https is allowed for this request";
    if (refusal.empty() && tooMany) {
        refusal = "too many requests in flight (at most " + std::to_string(impl_->settings.maxRequestsInFlight) + ")";
    }
    if (!refusal.empty()) {
        HttpResponse refused;
        refused.error = std::move(refusal);
        impl_->completed.emplace_back(id, std::move(refused));
        return;
    }
    double timeoutSeconds = options.timeoutSeconds;
    if (!(timeoutSeconds > 0.0)) timeoutSeconds = impl_->settings.defaultTimeoutSeconds;
    timeoutSeconds = std::min(timeoutSeconds, kMaxTimeoutSeconds);
    const double timeoutMs = std::max(1.0, std::round(timeoutSeconds * 1000.0));
    size_t maxBytes = impl_->settings.maxResponseBytes;
    if (options.maxResponseBytes > 0) maxBytes = std::min(maxBytes, options.maxResponseBytes);
    lumora_http_start(static_cast<FetchInbox*>(impl_.get()), static_cast<double>(id), url.c_str(), timeoutMs,
                      static_cast<double>(maxBytes));
}

void HttpClient::Poll() {
    std::vector<std::pair<uint64_t, HttpResponse>> done;
    done.swap(impl_->completed);
    // A callback may destroy the client: then nothing more of it is touched.
    const std::shared_ptr<bool> alive = impl_->alive;
    for (auto& [id, response] : done) {
        if (!*alive) return;
        auto it = impl_->pending.find(id);
        if (it == impl_->pending.end()) continue;
        Impl::Pending request = std::move(it->second);
        impl_->pending.erase(it);  // before the callback, which may start new requests
        if (!response.ok && request.logFailure) Log::Warning("[Http]: GET " + request.displayUrl + " failed: " + response.error);
        if (request.callback) request.callback(response);
    }
}

size_t HttpClient::PendingCount() const { return impl_->pending.size(); }

size_t HttpClient::CompletedCount() const { return impl_->completed.size(); }

}  // namespace Lumora
