#include "platform/net/FakeHttpClient.h"

namespace Lumora {

void FakeHttpClient::SetResponse(const std::string& url, HttpResponse response) {
    responses_[url] = std::move(response);
}

void FakeHttpClient::SetDefaultResponse(HttpResponse response) { defaultResponse_ = std::move(response); }

void FakeHttpClient::Get(std::string url, double timeoutSeconds, HttpCallback callback) {
    HttpResponse response;
    if (auto it = responses_.find(url); it != responses_.end()) {
        response = it->second;
    } else if (defaultResponse_) {
        response = *defaultResponse_;
    } else {
        response.error = "no scripted response for " + url;
    }
    requests_.push_back({url, timeoutSeconds});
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
