/*
 * Performs GET requests through libcurl without blocking the thread that asks. Get checks the URL,
 * files the callback under an id and hands the request to one worker through a queue guarded by a
 * mutex. The worker drives the transfers and files a completion for each that ends; Poll matches
 * it to its callback by id and runs it. Refusals skip the worker but file the same kind of
 * completion. Get, Poll and the destructor use unguarded state, so they belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include "platform/log/Log.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Lumora {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kTlsProtocols = "https";

// What the worker needs to start a transfer, held by value so that it does not depend on the
// caller's options after Get returns.
struct Request {
    uint64_t id = 0;
    std::string url;
    long timeoutMs = 0;
    size_t maxResponseBytes = 0;
    std::string caBundleFile;
    bool httpsOnly = false;
    bool secure = false;  // https: redirects may only stay on https
};

struct Completion {
    uint64_t id = 0;
    HttpResponse response;
};

// Worker-thread state of one running transfer.
struct Transfer {
    // libcurl keeps pointers to this object and its error buffer, so it must stay at one address
    // until the easy handle is cleaned up.
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The body never exceeds the limit, so the subtraction cannot wrap, while adding the sizes
    // could. With a limit of 10 and 8 bytes stored, a chunk of 2 fits and one of 3 aborts.
    if (bytes > transfer->limit - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Gives an empty string when the URL lacks the part. libcurl allocates the text, so it is copied
// and then released with curl_free.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    std::string result;
    if (curl_url_get(url, part, &text, 0) == CURLUE_OK && text) result = text;
    curl_free(text);
    return result;
}

struct CheckedUrl {
    std::string error;    // empty when the URL may be fetched
    std::string display;  // scheme://host[:port]/path: user info, query and fragment may hold secrets
    bool secure = false;  // https
};

// Runs on the caller's thread before anything is queued, so a bad URL never reaches the worker.
CheckedUrl CheckUrl(const std::string& url, bool httpsOnly) {
    CheckedUrl result;
    CURLU* parsed = curl_url();
    if (!parsed) {
        result.error = "out of memory";
        result.display = "<url>";
        return result;
    }
    // Accept any scheme while parsing so that a wrong one is reported as such; no scheme guessing.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        result.error = "malformed URL";
        result.display = "<malformed URL>";
        curl_url_cleanup(parsed);
        return result;
    }
    const std::string scheme = UrlPart(parsed, CURLUPART_SCHEME);
    // Empty unless the URL names a port, since UrlPart does not ask for the scheme's default.
    const std::string port = UrlPart(parsed, CURLUPART_PORT);
    result.display = scheme + "://" + UrlPart(parsed, CURLUPART_HOST) + (port.empty() ? "" : ":" + port) +
                     UrlPart(parsed, CURLUPART_PATH);
    if (httpsOnly && scheme != "https") {
        result.error = "only https URLs are accepted for this request";
    } else if (scheme != "http" && scheme != "https") {
        result.error = "only http and https URLs are accepted";
    }
    result.secure = scheme == "https";
    curl_url_cleanup(parsed);
    return result;
}

// libcurl's global setup has to come before its other use; call_once keeps clients made at the
// same time from running it twice.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Shared by two threads: the queues and the stop flag need the mutex, while the callbacks stay
// with the main thread. Once the worker runs, it alone drives the multi handle; the main thread
// just wakes it until the join.
struct HttpClient::Impl {
    Settings settings;
    CURLM* multi = nullptr;
    std::thread worker;

    // Cleared when the client goes: Poll checks it after each callback, which may destroy it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    mutable std::mutex mutex;
    std::vector<Request> incoming;      // guarded by mutex
    std::vector<Completion> completed;  // guarded by mutex
    bool stopping = false;              // guarded by mutex

    // Main thread only: callbacks never leave it.
    struct Pending {
        HttpCallback callback;
        std::string displayUrl;
        bool logFailure = true;
    };
    // An entry lives from Get until Poll takes it out, refused requests included, so the size is
    // the number in flight.
    std::unordered_map<uint64_t, Pending> pending;
    uint64_t nextId = 1;

    void Run();
    std::unique_ptr<Transfer> Start(const Request& request);
    HttpResponse Finish(Transfer& transfer, CURLcode result);
    // Called from both threads. It takes the mutex itself, so a caller must not hold it.
    void Complete(uint64_t id, HttpResponse response) {
        std::lock_guard lock(mutex);
        completed.push_back({id, std::move(response)});
    }
};

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->settings = settings;
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::Error("[Http]: cannot create the transfer engine; every request will fail");
}

HttpClient::~HttpClient() {
    *impl_->alive = false;
    {
        // The flag is set before the wake-up, so the woken worker sees it instead of going back to
        // sleep. The join must precede curl_multi_cleanup because Run still uses the multi handle
        // and removes its transfers from it.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    if (impl_->worker.joinable()) {
        curl_multi_wakeup(impl_->multi);
        impl_->worker.join();
    }
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void HttpClient::Get(std::string url, const HttpRequestOptions& options, HttpCallback callback) {
    const uint64_t id = impl_->nextId++;
    CheckedUrl checked = CheckUrl(url, options.httpsOnly);
    // Counted before this one joins: a caller that floods (a retry loop) gets failures, not threads' worth of work.
    const bool tooMany = impl_->pending.size() >= impl_->settings.maxRequestsInFlight;
    // Filed before any completion can exist, so Poll will find the callback. With a limit of 16,
    // the 17th request is refused yet also waits here until Poll.
    impl_->pending[id] = {std::move(callback), checked.display, options.logFailure};

    // A fault in the URL takes precedence over the limit in the reported error.
    if (checked.error.empty() && tooMany) {
        checked.error = "too many requests in flight (at most " + std::to_string(impl_->settings.maxRequestsInFlight) + ")";
    }
    if (checked.error.empty() && !impl_->multi) checked.error = "no transfer engine";
    if (!checked.error.empty()) {
        // Refused requests still answer through Poll, like every other failure.
        HttpResponse response;
        response.error = checked.error;
        impl_->Complete(id, std::move(response));
        return;
    }

    double timeoutSeconds = options.timeoutSeconds;
    // Written as a negation so that NaN, as well as zero and negative values, selects the default.
    if (!(timeoutSeconds > 0.0)) timeoutSeconds = impl_->settings.defaultTimeoutSeconds;
    timeoutSeconds = std::min(timeoutSeconds, kMaxTimeoutSeconds);
    // At least 1 ms, because libcurl reads 0 as no time-out: 0.0001 s would round to 0, while 2.5
    // s gives 2500.
    const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.0));
    // A request can lower the client's cap but not raise it: asking for 4 MiB under a 1 MiB
    // setting gives 1 MiB.
    const size_t cap = options.maxResponseBytes > 0
                           ? std::min(options.maxResponseBytes, impl_->settings.maxResponseBytes)
                           : impl_->settings.maxResponseBytes;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back({id, std::move(url), timeoutMs, cap, options.caBundleFile, options.httpsOnly, checked.secure});
    }
    // A started worker stays joinable until the destructor, so later requests reuse it. The
    // wake-up ends its sleep, which could otherwise delay the request.
    if (impl_->worker.joinable()) {
        curl_multi_wakeup(impl_->multi);
        return;
    }
    // The raw pointer stays valid because the destructor joins the worker before impl_ is
    // released.
    std::function<void()> run = [impl = impl_.get()] { impl->Run(); };
    try {
        impl_->worker = impl_->settings.startWorker ? impl_->settings.startWorker(std::move(run)) : std::thread(std::move(run));
    } catch (const std::system_error& e) {
        // No thread to be had (the process is at its limit): what waited for it fails, and the
        // next Get tries again.
        std::vector<Request> stranded;
        {
            // Emptied under the lock but answered after it is released, since Complete locks the
            // same mutex.
            std::lock_guard lock(impl_->mutex);
            stranded.swap(impl_->incoming);
        }
        for (const Request& request : stranded) {
            HttpResponse response;
            response.error = std::string("cannot start the network thread: ") + e.what();
            impl_->Complete(request.id, std::move(response));
        }
    }
}

void HttpClient::Poll() {
    std::vector<Completion> done;
    {
        // Taking the whole list keeps the lock short and frees it before the callbacks, which may
        // call Get and lock again. Answers filed meanwhile wait for the next Poll.
        std::lock_guard lock(impl_->mutex);
        done.swap(impl_->completed);
    }
    // A callback may destroy the client: then nothing more of it is touched.
    const std::shared_ptr<bool> alive = impl_->alive;
    for (Completion& completion : done) {
        if (!*alive) return;
        auto it = impl_->pending.find(completion.id);
        if (it == impl_->pending.end()) continue;
        Impl::Pending request = std::move(it->second);
        impl_->pending.erase(it);  // before the callback, which may start new requests
        if (!completion.response.ok && request.logFailure) {
            Log::Warning("[Http]: GET " + request.displayUrl + " failed: " + completion.response.error);
        }
        if (request.callback) request.callback(completion.response);
    }
}

size_t HttpClient::PendingCount() const { return impl_->pending.size(); }

size_t HttpClient::CompletedCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->completed.size();
}

// The worker's loop: take over new requests, advance the transfers, file those that ended, then
// sleep. Stopping is checked once per round, before new work is taken.
void HttpClient::Impl::Run() {
    // Keyed by easy handle, since that is how libcurl names a finished transfer.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<Request> batch;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            batch.swap(incoming);
        }
        for (const Request& request : batch) {
            if (std::unique_ptr<Transfer> transfer = Start(request)) {
                // Read before the move: inside the emplace call, transfer might already be empty
                // when its handle is looked up.
                CURL* easy = transfer->easy;
                active.emplace(easy, std::move(transfer));
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = active.find(message->easy_handle);
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            active.erase(it);
            // Finish must come first: it reads the status from the handle, and the message is no
            // longer valid once the handle is removed.
            HttpResponse response = Finish(*transfer, message->data.result);
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            Complete(transfer->id, std::move(response));
        }
        // Sleeps until a socket is ready, a time-out is due or Get/~HttpClient wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut short by stopping are released without a completion, as no Poll will follow.
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

// Returns the running transfer, or null after filing a failure, so a request that cannot start is
// still answered.
std::unique_ptr<Transfer> HttpClient::Impl::Start(const Request& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = request.id;
    transfer->limit = request.maxResponseBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        HttpResponse response;
        response.error = "cannot create a transfer";
        Complete(request.id, std::move(response));
        return nullptr;
    }
    CURL* easy = transfer->easy;
    // For use only while the handle is not part of the multi handle; it frees the handle and files
    // the reason.
    auto refuse = [&](const char* why) {
        curl_easy_cleanup(easy);
        HttpResponse response;
        response.error = why;
        Complete(request.id, std::move(response));
    };
    // The protocol restriction is what keeps file://, ftp:// and the like out, also via redirects.
    // A request made over https is never redirected to plain http, whatever it asked for.
    const char* protocols = request.httpsOnly ? kTlsProtocols : kAllowedProtocols;
    const char* redirectProtocols = request.httpsOnly || request.secure ? kTlsProtocols : kAllowedProtocols;
    // Both results are checked, so a libcurl that rejects either option fails the request instead
    // of running it unrestricted.
    const bool restricted = curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
                            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols) == CURLE_OK;
    if (!restricted) {
        refuse(request.httpsOnly ? "cannot restrict the transfer to https" : "cannot restrict the transfer to http and https");
        return nullptr;
    }
    // Verification is libcurl's default; set anyway so that no build or environment can turn it off.
    bool verifying = curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (verifying && !request.caBundleFile.empty()) {
        // The bundle replaces the system's store: only its authorities are trusted.
        verifying = curl_easy_setopt(easy, CURLOPT_CAINFO, request.caBundleFile.c_str()) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    }
    if (!verifying) {
        refuse("cannot set up certificate verification");
        return nullptr;
    }
    // libcurl copies the strings it is given, so the request may go away after Start.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // Keeps libcurl from using signals for time-outs, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Rejects an answer early when its size is announced; WriteBody enforces the same limit when
    // it is not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    // Moving the unique_ptr into the worker's map leaves the Transfer itself in place, so this
    // pointer stays valid.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Lumora");
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        refuse("cannot start the transfer");
        return nullptr;
    }
    return transfer;
}

HttpResponse HttpClient::Impl::Finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    long status = 0;
    // Stays 0 when no response arrived, for example when the connection failed.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // This means the transfer worked, not that the server agreed: a 404 lands here, keeps its body
    // and gets ok = false.
    if (result == CURLE_OK) {
        response.body = std::move(transfer.body);
        response.ok = status >= 200 && status < 300;
        if (!response.ok) response.error = "HTTP status " + std::to_string(status);
        return response;
    }
    // An abort by WriteBody reaches here as a general write error, so the flag is what identifies
    // it; the other code comes from libcurl's own size check. The partial body is not passed on.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response larger than " + std::to_string(transfer.limit) + " bytes";
    } else if (transfer.errorBuffer[0] != '\0') {
        // The buffer holds the more specific text when libcurl wrote one; otherwise the general
        // text for the code is used.
        response.error = transfer.errorBuffer;
    } else {
        response.error = curl_easy_strerror(result);
    }
    return response;
}

}  // namespace Lumora
