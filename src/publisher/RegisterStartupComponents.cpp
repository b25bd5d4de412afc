/*
 * Registers the start-up and in-play components, and the two structs their authored fields are
 * made of, under the names templates use.
 */
#include "publisher/RegisterStartupComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "publisher/AddMaterials.h"
#include "publisher/AreaAdMgr.h"
#include "publisher/AudioManager.h"
#include "publisher/ClickEvent.h"
#include "publisher/EyeProtectionUI.h"
#include "publisher/OnDestoryEvent.h"
#include "publisher/PolicyText.h"
#include "publisher/SceneEvent.h"
#include "publisher/Splansh2024.h"
#include "publisher/VivoStart.h"
#include "publisher/levelloder.h"

namespace Lumora {

void RegisterStartupComponents(ComponentRegistry& registry) {
    // SceneCall and Sound are plain structs that sit inside component fields, so they go through
    // RegisterStruct and cannot be attached to an object themselves.
    registry.RegisterStruct<SceneCall>("SceneCall");
    registry.RegisterStruct<Sound>("Sound");
    registry.Register<ClickEvent>("ClickEvent");
    registry.Register<Splansh2024>("Splansh2024");
    registry.Register<VivoStart>("VivoStart");
    registry.Register<EyeProtectionUI>("EyeProtectionUI");
    // The strings repeat the class names letter for letter, as in "levelloder" and
    // "OnDestoryEvent"; templates have to use the same spelling.
    registry.Register<levelloder>("levelloder");
    registry.Register<OnDestoryEvent>("OnDestoryEvent");
    registry.Register<AddMaterials>("AddMaterials");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<PolicyText>("PolicyText");
    registry.Register<AreaAdMgr>("AreaAdMgr");
}

}  // namespace Lumora
