/*
 * Keeps one locator function per engine and asks it for the world's bridge at each request, so no
 * bridge pointer is stored here.
 */
#include "game/flow/IHostAdBridge.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace Lumora {
namespace {

struct HostAdBridgeLocator {
    IHostAdBridge::Locator locate = nullptr;
};

}  // namespace

void IHostAdBridge::InstallLocator(Locator locator) { Engine::CurrentService<HostAdBridgeLocator>().locate = locator; }

IHostAdBridge* IHostAdBridge::Ins(World& world) {
    const Locator locate = Engine::CurrentService<HostAdBridgeLocator>().locate;
    if (!locate) {
        Log::Error("[Host Ads]: no host ad bridge is installed; the request is dropped");
        return nullptr;
    }
    // The locator returns a reference, so null comes only from the branch above.
    return &locate(world);
}

}  // namespace Lumora
