#pragma once

#include "platform/host/IHostBridge.h"

#include <iosfwd>
#include <map>
#include <vector>

namespace Lumora {

// Test host: records every call in order and answers from a script. Scripted replies are posted
// like a real host's, so they reach the game only through DeliverPending.
class RecordingHostBridge final : public IHostBridge {
public:
    enum class CallKind { Plain, WithArguments, String };
    struct HostCall {
        CallKind kind = CallKind::Plain;
        std::string method;
        std::vector<std::string> arguments;  // empty, or object name, callback method, value

        bool operator==(const HostCall&) const = default;
        std::string Describe() const;  // "ShowAD_JL()", "SetEmail(Email, setEmail, -1)", "GetX() -> string"
    };

    void Call(std::string_view method) override;
    void Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
              std::string_view value) override;
    std::optional<std::string> CallString(std::string_view method) override;

    // Each later Call(method) posts this message to the game.
    void SetReply(const std::string& method, HostMessage reply);
    // Each later Call(method, object, callback, value) posts (object, callback, answer).
    void SetQueryReply(const std::string& method, std::string answer);
    // What CallString(method) returns (nothing unless set).
    void SetStringAnswer(const std::string& method, std::optional<std::string> answer);

    const std::vector<HostCall>& Calls() const { return calls_; }
    size_t Count(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<HostCall> calls_;
    std::map<std::string, HostMessage, std::less<>> replies_;
    std::map<std::string, std::string, std::less<>> queryReplies_;
    std::map<std::string, std::optional<std::string>, std::less<>> stringAnswers_;
};

void PrintTo(const RecordingHostBridge::HostCall& call, std::ostream* out);

}  // namespace Lumora
