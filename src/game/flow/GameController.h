#pragma once

#include "core/types/SimpleCallback.h"
#include "core/ui/PageId.h"
#include "game/flow/GameData.h"
#include "game/track/Drop.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>

namespace Lumora {

class FloatingTextController;
class LevelController;
class LevelNumberSave;
class MusicSource;
class ParticlesController;
class UIController;
class UpgradesController;
template <class T>
class FieldBuilder;

// The entry into the game's own logic and the owner of the state of play. One per Game scene, on
// the object that also carries the level, particles, floating-text and upgrades controllers.
//
// At creation (Awake, before any other game component starts) it initialises, in this order: the
// page controller, the music (Init, then Activate), the upgrades, the particles, the floating
// texts, the level controller (given the settings it and the squad need first), the drop system
// and last the pages. When the scene starts it fetches the "Level Number Save" record, shows the
// main menu and, if GameData asks for it, loads the current level behind the menu.
//
// Every other part moves the game between menu, play, failure, revive and completion through
// the static operations. They act on the controller of the current engine's scene (the state of
// play belongs to that engine and goes with it); called with none, they log an error and do
// nothing. The engine's thread only.
//
// GameData is read at creation from <content>/settings/GameData.json; a missing or broken file is
// logged and every setting stays at its default.
class GameController : public Component {
public:
    static constexpr const char* LEVEL_NUMBER_SAVE_NAME = "Level Number Save";
    static constexpr const char* kGameDataFile = "GameData.json";
    static constexpr const char* kGameSceneName = "Game";

    // Authored fields: uiController (UIController), musicSource (MusicSource), dropSetting
    // (DropableItemSettings: the drop system's items and throw animations).
    static void Describe(FieldBuilder<GameController>& fields);

    // The settings of the running game (defaults, with an error, when there is no controller).
    static const GameData& Data();
    // Play is running: false at creation, true from StartLevel and OnRevive, false again at
    // failure, chest, completion and the return from the pause menu. Kept as the engine's
    // GameplayState, which the elements below the flow read.
    static bool IsGameplayActive();
    static GameController* Instance();
    static LevelController* GetLevelController();
    // The level-number record (owned by the save controller), from the scene start on.
    static LevelNumberSave* GetSave();
    // The level to play next, 0-based (0 when the save is not there).
    static int LevelNumber();

    // Tap-to-play: loads the level if it is not loaded, starts it, swaps the menu for the game
    // page and starts play.
    static void StartLevel();
    // The squad died in the first stage: custom advertisement, play stops, the game page gives
    // way to the game-over page, the lose sound, the pause button hides. A level ends once:
    // this and OnLevelComplete do nothing once either has ended it, until the next StartLevel
    // or OnRevive.
    static void OnGameFail();
    // Back to play from the game-over page: play resumes before the squad gets its character,
    // and the pause button shows again.
    static void OnRevive();
    // The bonus stage's finish: play stops, nothing else.
    static void OnChestReached();
    // The level is done: custom advertisement, play stops, the completion page shows, the level
    // number grows by one (OnLevelChangedEvent), the win sound, the pause button hides. Nothing
    // when the level has already ended (see OnGameFail).
    static void OnLevelComplete();
    // After the game-over or completion page has closed: the menu shows, the level is unloaded and,
    // if GameData asks for it, the level to play next is loaded behind the menu.
    static void ReturnToMainMenu();
    // From the pause menu: play stops, the game page (and the game-over or completion page the
    // pause menu may stand over) gives way to the menu and, if GameData asks for it, the level
    // is loaded again (loading unloads the running one first).
    static void ReturnToMainMenuUI();
    // For tools and the simulator: the save's level number becomes `levelNumber` (0 first), the
    // label follows (OnLevelChangedEvent) and the menu shows that level, as after a finished one.
    // Logs an error and changes nothing without a game controller.
    static void ChooseLevel(int32_t levelNumber);
    // Destroys the level and its content pools and unloads the drops, then calls unloadCallback.
    static void Unload(std::function<void()> unloadCallback = {});
    // Unload, then load the Game scene anew.
    void Reload();

    // Raised after the level number was incremented.
    static SimpleCallback& OnLevelChangedEvent();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static GameController* Require(const char* operation);
    static LevelController* RequireLevelController(const char* operation);
    static void LoadCurrentLevel(LevelController& levelController);
    // Hides the page when it is shown or still on screen (opening or closing).
    static void HideIfUp(PageId page);
    static void HidePauseButton();

    void ReadData();
    template <class T>
    T* LookUpSibling(const char* typeName);

    GameData data_;
    Ref<UIController> uiController_;
    Ref<MusicSource> musicSource_;
    DropableItemSettings dropSetting_;
    Ref<ParticlesController> particlesController_;
    Ref<FloatingTextController> floatingTextController_;
    Ref<UpgradesController> upgradesController_;
};

}  // namespace Lumora
