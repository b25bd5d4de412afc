#pragma once

#include "platform/host/IHostBridge.h"

namespace Lumora {

// No host at all (off the phone): every request is dropped and nothing ever answers.
class NullHostBridge final : public IHostBridge {
public:
    void Call(std::string_view) override {}
    void Call(std::string_view, std::string_view, std::string_view, std::string_view) override {}
    std::optional<std::string> CallString(std::string_view) override { return std::nullopt; }
};

}  // namespace Lumora
