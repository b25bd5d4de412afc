#include "ui/RegisterUiPages.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/PauseManager.h"
#include "ui/RegisterUiOverlays.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"
#include "ui/UIMainMenuButton.h"
#include "ui/UISettings.h"
#include "ui/UIStore.h"
#include "ui/UIUpgradeItem.h"
#include "ui/UIUpgradesPanel.h"

namespace Lumora {

void RegisterUiPages(ComponentRegistry& registry) {
    registry.RegisterStruct<UIMainMenuButton>("UIMainMenuButton");
    registry.Register<UIMainMenu>("UIMainMenu");
    registry.Register<UIGame>("UIGame");
    registry.Register<UIGameOver>("UIGameOver");
    registry.Register<UIComplete>("UIComplete");
    registry.Register<UISettings>("UISettings");
    registry.Register<UIStore>("UIStore");
    registry.Register<PauseManager>("PauseManager");
    RegisterUiOverlays(registry);
    registry.Register<UIUpgradesPanel>("UIUpgradesPanel");
    registry.Register<UIUpgradeItem>("UIUpgradeItem");
}

}  // namespace Lumora
