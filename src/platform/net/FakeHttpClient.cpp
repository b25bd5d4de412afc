/*
 * Get chooses the answer at once, records the request and queues the callback with that answer;
 * Poll delivers it. A response scripted after Get therefore does not change a request already
 * queued.
 */
#include "platform/net/FakeHttpClient.h"

namespace Lumora {

void FakeHttpClient::SetResponse(const std::string& url, HttpResponse response) {
    responses_[url] = std::move(response);
}

void FakeHttpClient::SetDefaultResponse(HttpResponse response) { defaultResponse_ = std::move(response); }

void FakeHttpClient::Get(std::string url, const HttpRequestOptions& options, HttpCallback callback) {
    HttpResponse response;
    if (options.httpsOnly && url.rfind("https://", 0) != 0) {
        response.error = "only https URLs are accepted for this request";
    } else if (auto it = responses_.find(url); it != responses_.end()) {
        response = it->second;
    } else if (defaultResponse_) {
        response = *defaultResponse_;
    } else {
        response.error = "no scripted response for " + url;
    }
    // A cap of 0 means none here. With a cap of 4, a body of 4 bytes passes and one of 5 fails;
    // the fresh response also drops the scripted status.
    if (options.maxResponseBytes > 0 && response.body.size() > options.maxResponseBytes) {
        response = HttpResponse{};
        response.error = "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
    }
    // Refused requests are recorded too, so tests can see what was asked.
    requests_.push_back({url, options.timeoutSeconds, options});
    queued_.push_back({std::move(callback), std::move(response)});
}

void FakeHttpClient::Poll() {
    // Requests made by a callback wait for the next Poll, as with the real client.
    std::vector<Queued> due;
    due.swap(queued_);
    for (Queued& item : due) {
        if (item.callback) item.callback(item.response);
    }
}

}  // namespace Lumora
