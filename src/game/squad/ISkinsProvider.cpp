/*
 * Keeps a locator function per engine and runs it on each Current call, so the answer follows the
 * provider as it comes and goes.
 */
#include "game/squad/ISkinsProvider.h"

#include "platform/engine/Engine.h"

namespace Lumora {
namespace {

struct SkinsProviderLocator {
    ISkinsProvider::Locator locate = nullptr;
};

}  // namespace

void ISkinsProvider::InstallLocator(Locator locator) { Engine::CurrentService<SkinsProviderLocator>().locate = locator; }

ISkinsProvider* ISkinsProvider::Current() {
    const Locator locate = Engine::CurrentService<SkinsProviderLocator>().locate;
    return locate ? locate() : nullptr;
}

}  // namespace Lumora
