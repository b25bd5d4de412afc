/*
 * Plays a host from prepared answers while keeping a log of what the game asked. Both Call forms
 * and CallString record first and then look the method up in a table of their own, filled by the
 * setters. Replies to Call go through PostToGame and wait in the queue, while CallString hands its
 * answer straight back.
 */
#include "platform/host/RecordingHostBridge.h"

#include <algorithm>
#include <ostream>

namespace Lumora {

std::string RecordingHostBridge::HostCall::Describe() const {
    std::string text = method + "(";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ", ";
        text += arguments[i];
    }
    text += ")";
    if (kind == CallKind::String) text += " -> string";
    return text;
}

void PrintTo(const RecordingHostBridge::HostCall& call, std::ostream* out) { *out << call.Describe(); }

void RecordingHostBridge::Call(std::string_view method) {
    // Recorded before the lookup, so a call without a scripted reply is still counted.
    calls_.push_back({CallKind::Plain, std::string(method), {}});
    if (auto it = replies_.find(method); it != replies_.end()) {
        PostToGame(it->second.objectName, it->second.method, it->second.argument);
    }
}

void RecordingHostBridge::Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
                               std::string_view value) {
    calls_.push_back({CallKind::WithArguments,
                      std::string(method),
                      {std::string(objectName), std::string(callbackMethod), std::string(value)}});
    if (auto it = queryReplies_.find(method); it != queryReplies_.end()) {
        // The object and method come from this call and the script supplies only the text, so one
        // entry serves different askers.
        PostToGame(std::string(objectName), std::string(callbackMethod), it->second);
    }
}

std::optional<std::string> RecordingHostBridge::CallString(std::string_view method) {
    calls_.push_back({CallKind::String, std::string(method), {}});
    auto it = stringAnswers_.find(method);
    // A missing entry and an entry set to nullopt look the same to the caller.
    return it == stringAnswers_.end() ? std::nullopt : it->second;
}

void RecordingHostBridge::SetReply(const std::string& method, HostMessage reply) {
    // Assignment replaces an earlier reply for the method, and a call does not use the reply up.
    replies_[method] = std::move(reply);
}

void RecordingHostBridge::SetQueryReply(const std::string& method, std::string answer) {
    queryReplies_[method] = std::move(answer);
}

void RecordingHostBridge::SetStringAnswer(const std::string& method, std::optional<std::string> answer) {
    stringAnswers_[method] = std::move(answer);
}

size_t RecordingHostBridge::Count(std::string_view method) const {
    // Compares the name alone, so plain, three-argument and string calls of one method add up.
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& call) { return call.method == method; }));
}

}  // namespace Lumora
