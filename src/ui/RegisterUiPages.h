#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the pages and the pause manager nameable in templates, each with its authored fields:
//   UIMainMenu: playButton (Button), pauseBtn (object)
//   UIGameOver, UIComplete: background (object faded in and out), noThanksButton (Button)
//   UIGame, UISettings, UIStore: no fields
//   PauseManager: pauseBtn (Button)
void RegisterUiPages(ComponentRegistry& registry);

}  // namespace Lumora
