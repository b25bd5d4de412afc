#include "game/flow/IHostAdBridge.h"

#include "platform/log/Log.h"

namespace Lumora {

IHostAdBridge* IHostAdBridge::Ins(World& world) {
    if (!locator_) {
        Log::Error("[Host Ads]: no host ad bridge is installed; the request is dropped");
        return nullptr;
    }
    return &locator_(world);
}

}  // namespace Lumora
