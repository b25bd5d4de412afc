#include "ui/RegisterUiPages.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/PauseManager.h"
#include "ui/RegisterUiOverlays.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"
#include "ui/UISettings.h"
#include "ui/UIStore.h"

namespace Lumora {

void RegisterUiPages(ComponentRegistry& registry) {
    registry.Register<UIMainMenu>("UIMainMenu");
    registry.Register<UIGame>("UIGame");
    registry.Register<UIGameOver>("UIGameOver");
    registry.Register<UIComplete>("UIComplete");
    registry.Register<UISettings>("UISettings");
    registry.Register<UIStore>("UIStore");
    registry.Register<PauseManager>("PauseManager");
    RegisterUiOverlays(registry);
}

}  // namespace Lumora
