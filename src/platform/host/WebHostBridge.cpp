/*
 * Forwards the game's calls to the page's methods of the same name. Each call first checks that
 * there is a page and that it has the method; otherwise it does nothing or returns nullopt.
 */
#include "platform/host/WebHostBridge.h"

#include <array>

namespace Lumora {

WebHostBridge::WebHostBridge(std::unique_ptr<IPageHost> page) : page_(std::move(page)) {}

void WebHostBridge::Call(std::string_view method) {
    if (!page_ || !page_->HasMethod(method)) return;
    page_->Invoke(method, {});
}

void WebHostBridge::Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
                         std::string_view value) {
    if (!page_ || !page_->HasMethod(method)) return;
    // The array is local and its views borrow the caller's strings, so they are valid only until
    // Invoke returns.
    const std::array<std::string_view, 3> arguments{objectName, callbackMethod, value};
    page_->Invoke(method, arguments);
}

std::optional<std::string> WebHostBridge::CallString(std::string_view method) {
    if (!page_ || !page_->HasMethod(method)) return std::nullopt;
    return page_->InvokeForString(method);
}

}  // namespace Lumora
