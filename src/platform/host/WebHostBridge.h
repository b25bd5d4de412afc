#pragma once

#include "platform/host/IHostBridge.h"
#include "platform/host/IPageHost.h"

#include <memory>

namespace Lumora {

// The host of the web build: the page. The game's host calls reach the methods of the same
// names on window.lumoraHost when the page defines them (the three-argument ones with object
// name, callback method and value); calls the page does not define are dropped, as with no host
// at all. The page answers through the program's exported lumora_host_message(object, method,
// argument), which posts to the game like any host: the answer arrives between frames.
class WebHostBridge final : public IHostBridge {
public:
    // The page the bridge talks to; BrowserPageHost() in the web build.
    explicit WebHostBridge(std::unique_ptr<IPageHost> page);

    void Call(std::string_view method) override;
    void Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
              std::string_view value) override;
    std::optional<std::string> CallString(std::string_view method) override;

private:
    std::unique_ptr<IPageHost> page_;
};

// window.lumoraHost of the page the program runs in (web build only).
std::unique_ptr<IPageHost> BrowserPageHost();

}  // namespace Lumora
