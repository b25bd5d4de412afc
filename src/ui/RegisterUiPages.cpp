/*
 * Ties the type names written in layouts to the C++ classes behind them, for the pages, their
 * controls and, through RegisterUiOverlays, the shared overlay pieces. It holds no state of its
 * own; everything goes into the registry passed in, apart from the hooks that RegisterUiOverlays
 * installs.
 */
#include "ui/RegisterUiPages.h"

#include "core/audio/AudioType.h"
#include "platform/content/ComponentRegistry.h"
#include "ui/DragHint.h"
#include "ui/LevelProgressBar.h"
#include "ui/PauseManager.h"
#include "ui/RegisterUiOverlays.h"
#include "ui/SettingsElementsGroup.h"
#include "ui/SettingsHapticToggleButton.h"
#include "ui/SettingsLinkButtons.h"
#include "ui/SettingsPanelButton.h"
#include "ui/SettingsSoundToggleButton.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"
#include "ui/UIMainMenuButton.h"
#include "ui/UISettings.h"
#include "ui/UIStore.h"
#include "ui/UIUpgradeItem.h"
#include "ui/UIUpgradesPanel.h"
#include "ui/VerticalLayoutGroup.h"

namespace Lumora {

void RegisterUiPages(ComponentRegistry& registry) {
    // Registered as a struct, not a component: it is a record used within UIMainMenu's authored
    // data.
    registry.RegisterStruct<UIMainMenuButton>("UIMainMenuButton");
    // The string is what layouts refer to, so changing it breaks existing layouts, while renaming
    // the class alone does not.
    registry.Register<UIMainMenu>("UIMainMenu");
    registry.Register<UIGame>("UIGame");
    registry.Register<UIGameOver>("UIGameOver");
    registry.Register<UIComplete>("UIComplete");
    registry.Register<UISettings>("UISettings");
    registry.Register<UIStore>("UIStore");
    registry.Register<PauseManager>("PauseManager");
    registry.Register<LevelProgressBar>("LevelProgressBar");
    registry.Register<DragHint>("DragHint");
    // Covers the overlay types as well, so a caller of this function has no need to call
    // RegisterUiOverlays separately.
    RegisterUiOverlays(registry);
    registry.Register<UIUpgradesPanel>("UIUpgradesPanel");
    registry.Register<UIUpgradeItem>("UIUpgradeItem");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    // The settings page's controls.
    registry.RegisterEnum(kAudioTypeNames);
    registry.Register<SettingsElementsGroup>("SettingsElementsGroup");
    registry.Register<SettingsPanelButton>("SettingsPanelButton");
    registry.Register<SettingsLinkButton>("SettingsLinkButton");
    registry.Register<SettingsPrivacyButton>("SettingsPrivacyButton");
    registry.Register<SettingsTermsButton>("SettingsTermsButton");
    registry.Register<SettingsSoundToggleButton>("SettingsSoundToggleButton");
    registry.Register<SettingsHapticToggleButton>("SettingsHapticToggleButton");
}

}  // namespace Lumora
