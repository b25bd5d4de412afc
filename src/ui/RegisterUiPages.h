#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the pages, their controls and the pause manager nameable in templates, each with its
// authored fields (listed on each class's Describe): UIMainMenu (with the UIMainMenuButton
// struct), UIGame, UIGameOver, UIComplete, UISettings, UIStore, PauseManager, UIUpgradesPanel
// and UIUpgradeItem.
void RegisterUiPages(ComponentRegistry& registry);

}  // namespace Lumora
