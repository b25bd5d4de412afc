/*
 * Fills one component registry by passing it to the registration function of each module, from the
 * framework services through the game to the pages and the publisher's layer. It keeps no state of
 * its own.
 */
#include "RegisterGameComponents.h"

#include "core/audio/RegisterAudioComponents.h"
#include "core/camera/RegisterCameraComponents.h"
#include "core/floatingtext/RegisterFloatingTextComponents.h"
#include "core/particles/RegisterParticlesComponents.h"
#include "core/pool/RegisterPoolComponents.h"
#include "core/startup/StartupSettings.h"
#include "core/types/RegisterCoreTypes.h"
#include "core/ui/RegisterCoreUiComponents.h"
#include "game/flow/RegisterGameFlowComponents.h"
#include "game/level/RegisterLevelComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "publisher/RegisterPublisherComponents.h"
#include "ui/RegisterUiPages.h"

namespace Lumora {

// Nothing is returned or checked between the calls, so a caller learns nothing here about how a
// registration went. A module that gains its own registration function needs a call in this list
// before its types reach the registry.
void RegisterGameComponents(ComponentRegistry& registry) {
    // Framework services.
    RegisterCoreTypes(registry);
    RegisterStartupSettings(registry);
    RegisterPoolComponents(registry);
    RegisterCoreUiComponents(registry);
    RegisterCameraComponents(registry);
    RegisterParticlesComponents(registry);
    RegisterFloatingTextComponents(registry);
    RegisterAudioComponents(registry);
    // The game.
    RegisterGameFlowComponents(registry);
    RegisterLevelComponents(registry);
    // Pages and the publisher's layer.
    RegisterUiPages(registry);
    RegisterPublisherComponents(registry);
}

}  // namespace Lumora
