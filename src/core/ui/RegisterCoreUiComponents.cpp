/*
 * Ties the type names used in templates to their C++ classes, one registry call per type. Authored
 * content refers to these strings, so changing one breaks templates that use it;
 * FloatingCloudCase, a plain struct, goes through RegisterStruct instead of Register.
 */
#include "core/ui/RegisterCoreUiComponents.h"

#include "core/strings/LocalizedText.h"
#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/FloatingCloud.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "core/ui/WideScreenPlacement.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterCoreUiComponents(ComponentRegistry& registry) {
    registry.Register<UIController>("UIController");
    registry.Register<NotchSaveArea>("NotchSaveArea");
    registry.Register<FloatingCloud>("FloatingCloud");
    registry.Register<CurrencyUIPanelSimple>("CurrencyUIPanelSimple");
    registry.Register<LocalizedText>("LocalizedText");
    registry.Register<WideScreenPlacement>("WideScreenPlacement");
    registry.RegisterStruct<FloatingCloudCase>("FloatingCloudCase");
}

}  // namespace Lumora
