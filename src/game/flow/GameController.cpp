/*
 * Runs the flow between menu, play, failure, revival and completion. Awake reads the settings and
 * brings up the other controllers; Start fetches the level record and shows the menu. After that,
 * static operations switch pages, sounds, the pause button and GameplayState together, working on
 * one GameFlowState held per engine. Those that change the flow ask Require for the current
 * controller and return when there is none. The levelEnded flag lets just one of OnGameFail and
 * OnLevelComplete through until StartLevel or OnRevive clears it. Levels load through
 * LoadCurrentLevel, which takes the number from the save.
 */
#include "game/flow/GameController.h"

#include "core/audio/AudioController.h"
#include "core/audio/MusicSource.h"
#include "core/floatingtext/FloatingTextController.h"
#include "core/particles/ParticlesController.h"
#include "core/save/SaveController.h"
#include "core/ui/UIController.h"
#include "game/economy/UpgradesController.h"
#include "game/flow/IHostAdBridge.h"
#include "game/flow/IPauseControls.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelNumberSave.h"
#include "game/records/GamePages.h"
#include "game/records/GameplayState.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordReader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

#include <string>

namespace Lumora {
namespace {

constexpr const char* kPrefix = "[Game Controller]: ";
constexpr const char* kDefaultMusicClip = "music";

// The state of play of one engine: the controllers of its Game scene and the level number.
struct GameFlowState {
    Ref<GameController> gameController;
    Ref<LevelController> levelController;
    // The running level has failed or completed. Two endings can race (the last member dies in
    // stage 2 while the chest's delayed completion is pending): the first one ends it.
    bool levelEnded = false;
    LevelNumberSave* save = nullptr;  // owned by the save controller
    // OnDestroy does not clear this, so listeners stay registered when the scene is replaced and
    // have to remove themselves.
    SimpleCallback onLevelChanged;
};

// Looked up again on each call, so the static operations follow whichever engine is current.
GameFlowState& State() { return Engine::CurrentService<GameFlowState>(); }

// The scene's music source names no clip of its own: it plays the loop of the default sound
// library, which the audio start-up registers as "music".
void UseDefaultMusic(MusicSource& music) {
    IAudioBackend* backend = AudioController::Backend();
    // Without a backend, or when the clip is not registered, the source is left without a clip.
    if (!backend) return;
    AudioClipId id = backend->FindClip(kDefaultMusicClip);
    if (id.IsValid()) music.SetClip(AudioClip{kDefaultMusicClip, id});
}

}  // namespace

void GameController::Describe(FieldBuilder<GameController>& fields) {
    fields.Field("uiController", &GameController::uiController_)
        .Field("musicSource", &GameController::musicSource_)
        .Field("dropSetting", &GameController::dropSetting_);
}

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void GameController::Awake() {
    // Has to run first: the level controller is given values from data_ further down.
    ReadData();

    GameFlowState& state = State();
    state.gameController = this;
    GameplayState::SetActive(false);

    particlesController_ = LookUpSibling<ParticlesController>("ParticlesController");
    floatingTextController_ = LookUpSibling<FloatingTextController>("FloatingTextController");
    state.levelController = LookUpSibling<LevelController>("LevelController");
    upgradesController_ = LookUpSibling<UpgradesController>("UpgradesController");

    if (UIController* ui = uiController_.Get()) {
        ui->Init();
    } else {
        Log::Error(std::string(kPrefix) + "no page controller is assigned");
    }
    if (MusicSource* music = musicSource_.Get()) {
        // A clip assigned in the scene wins; the default only fills an empty source, and does so
        // before Init and Activate.
        if (!music->Clip().IsValid()) UseDefaultMusic(*music);
        music->Init();
        music->Activate();
    } else {
        Log::Error(std::string(kPrefix) + "no music source is assigned");
    }
    // Before the level controller's Init, because the squad reads its base stats from the upgrade
    // registry.
    if (UpgradesController* upgrades = upgradesController_.Get()) upgrades->Initialise();
    if (ParticlesController* particles = particlesController_.Get()) particles->Init();
    if (FloatingTextController* texts = floatingTextController_.Get()) texts->Init();
    if (LevelController* level = state.levelController.Get()) {
        level->SetRandomizeLevelsAfterReachingLast(data_.RandomizeLevelsAfterReachingLast());
        level->SetInvulnerabilityAfterRevive(data_.InvulnerabilityAfterRevive());
        level->Init();
    }
    Drop::Initialise(dropSetting_);
    if (uiController_) UIController::InitPages();
}

void GameController::Start() {
    GameFlowState& state = State();
    // Until this line has run, GetSave gives null, LevelNumber gives 0 and ChooseLevel does
    // nothing. It also has to precede LoadCurrentLevel below, which would otherwise load level 0
    // whatever the save says.
    state.save = SaveController::GetSaveObject<LevelNumberSave>(LEVEL_NUMBER_SAVE_NAME);
    UIController::ShowPage(GamePages::kMainMenu);
    if (data_.LoadLevelInMainMenu()) {
        if (LevelController* level = state.levelController.Get()) LoadCurrentLevel(*level);
    }
}

void GameController::OnDestroy() {
    GameFlowState& state = State();
    // A scene loaded anew makes its own controller before this one goes: leave the state to it.
    if (!(state.gameController.GetHandleId() == GetHandleId())) return;
    state.gameController.Reset();
    state.levelController.Reset();
    GameplayState::SetActive(false);
    state.save = nullptr;
}

// Both failures are only logged, so Awake carries on and the game still starts.
void GameController::ReadData() {
    Engine* engine = Engine::Of(GetWorld());
    if (!engine) {
        Log::Error(std::string(kPrefix) + "the world has no engine, so no game settings can be read; defaults are used");
        return;
    }
    RecordReader reader(engine->GetTemplates());
    const auto file = engine->GetSettings().contentFolder / "settings" / kGameDataFile;
    if (!reader.ReadFile(file, data_)) {
        Log::Error(std::string(kPrefix) + "the game settings could not be read; defaults are used");
    }
}

// The name serves the error message only; the search goes by T. A missing component gives null,
// which Awake tests before each use.
template <class T>
T* GameController::LookUpSibling(const char* typeName) {
    T* found = GetGameObject().GetComponent<T>();
    if (!found) Log::Error(GetGameObject().GetName() + " doesn't have " + typeName + " script added to it");
    return found;
}

// ---------------------------------------------------------------------------------------------
// State of play

const GameData& GameController::Data() {
    if (GameController* controller = Require("Data")) return controller->data_;
    static const GameData kDefaults;
    return kDefaults;
}

bool GameController::IsGameplayActive() { return GameplayState::IsActive(); }
GameController* GameController::Instance() { return State().gameController.Get(); }
LevelController* GameController::GetLevelController() { return State().levelController.Get(); }
LevelNumberSave* GameController::GetSave() { return State().save; }
SimpleCallback& GameController::OnLevelChangedEvent() { return State().onLevelChanged; }

int GameController::LevelNumber() {
    const LevelNumberSave* save = State().save;
    return save ? save->LevelNumber() : 0;
}

void GameController::StartLevel() {
    if (!Require("StartLevel")) return;
    if (LevelController* level = RequireLevelController("StartLevel")) {
        // The level is already there when it was loaded behind the menu; otherwise it is loaded
        // now, since it must exist before it can start.
        if (!LevelController::IsLevelLoaded()) LoadCurrentLevel(*level);
        level->StartLevel();
    }
    // The game page opens from the callback of the closing menu, while play is switched on below
    // without waiting for it.
    UIController::HidePage(GamePages::kMainMenu, [] { UIController::ShowPage(GamePages::kGame); });
    GameplayState::SetActive(true);
    State().levelEnded = false;
    Log::Info("GameStart");
}

void GameController::OnGameFail() {
    GameController* controller = Require("OnGameFail");
    // When the squad dies while a chest completion is pending, this call sets the flag and the
    // later OnLevelComplete returns here too, so the level number does not grow.
    if (!controller || State().levelEnded) return;
    State().levelEnded = true;
    if (IHostAdBridge* ads = IHostAdBridge::Ins(controller->GetWorld())) ads->ShowCustomAd();
    GameplayState::SetActive(false);
    UIController::HidePage(GamePages::kGame, [] { UIController::ShowPage(GamePages::kGameOver); });
    AudioController::PlaySound(AudioController::GetAudioClips().lose, 1.0f, 1.0f, 0.0f);
    HidePauseButton();
}

void GameController::OnRevive() {
    if (!Require("OnRevive")) return;
    UIController::HidePage(GamePages::kGameOver);
    UIController::ShowPage(GamePages::kGame);
    // Before the squad gets its character, so that shooting and movement resume at once.
    GameplayState::SetActive(true);
    // Without this the revived run could neither fail nor complete.
    State().levelEnded = false;
    if (LevelController* level = RequireLevelController("OnRevive")) level->Revive();
    // The failure hid it; the run goes on, so the player can pause it again.
    if (IPauseControls* pause = IPauseControls::Instance()) pause->ShowPauseButton();
}

// Leaves levelEnded alone, so the OnLevelComplete that follows the chest still counts.
void GameController::OnChestReached() {
    if (!Require("OnChestReached")) return;
    GameplayState::SetActive(false);
}

void GameController::OnLevelComplete() {
    GameController* controller = Require("OnLevelComplete");
    GameFlowState& state = State();
    if (!controller || state.levelEnded) return;
    state.levelEnded = true;
    if (IHostAdBridge* ads = IHostAdBridge::Ins(controller->GetWorld())) ads->ShowCustomAd();
    GameplayState::SetActive(false);
    UIController::HidePage(GamePages::kGame);
    UIController::ShowPage(GamePages::kComplete);
    // Not marked for saving: it reaches the file with the next write another change requires.
    if (state.save) state.save->IncrementLevelNumber();
    if (state.onLevelChanged.HasListeners()) state.onLevelChanged.Invoke();
    AudioController::PlaySound(AudioController::GetAudioClips().win, 1.0f, 1.0f, 0.0f);
    HidePauseButton();
}

// After a completion the number has already grown, so the next level is loaded; after a failure it
// is unchanged and the same level comes back. With LoadLevelInMainMenu off nothing is loaded here,
// and StartLevel does it later.
void GameController::ReturnToMainMenu() {
    GameController* controller = Require("ReturnToMainMenu");
    if (!controller) return;
    UIController::ShowPage(GamePages::kMainMenu);
    LevelController* level = RequireLevelController("ReturnToMainMenu");
    if (!level) return;
    level->UnloadLevel();
    if (controller->data_.LoadLevelInMainMenu()) LoadCurrentLevel(*level);
}

void GameController::ChooseLevel(int32_t levelNumber) {
    GameFlowState& state = State();
    // Also returns, without a message of its own, while the save has not been fetched yet.
    if (!Require("ChooseLevel") || !state.save) return;
    state.save->SetLevelNumber(levelNumber);
    if (state.onLevelChanged.HasListeners()) state.onLevelChanged.Invoke();
    ReturnToMainMenu();
}

// Does not touch the level number: leaving in the middle of a run loads the same level again,
// while leaving from the completion page loads the next one.
void GameController::ReturnToMainMenuUI() {
    GameController* controller = Require("ReturnToMainMenuUI");
    if (!controller) return;
    GameplayState::SetActive(false);
    UIController::HidePage(GamePages::kGame);
    // The pause menu also opens over the outcome pages: the menu replaces whatever it covered.
    HideIfUp(GamePages::kGameOver);
    HideIfUp(GamePages::kComplete);
    UIController::ShowPage(GamePages::kMainMenu);
    if (!controller->data_.LoadLevelInMainMenu()) return;
    if (LevelController* level = RequireLevelController("ReturnToMainMenuUI")) LoadCurrentLevel(*level);
}

// The callback runs last and within this call, once the level and the drops are gone. It is not
// called when there is no controller, and it may be empty.
void GameController::Unload(std::function<void()> unloadCallback) {
    if (!Require("Unload")) return;
    if (LevelController* level = RequireLevelController("Unload")) level->DestroyLevel();
    Drop::Unload();
    if (unloadCallback) unloadCallback();
}

void GameController::Reload() {
    Engine* engine = Engine::Of(GetWorld());
    if (!engine) {
        Log::Error(std::string(kPrefix) + "Reload needs an engine to load the scene with");
        return;
    }
    // This controller belongs to the scene being replaced: it goes at the end of the frame, not
    // while its own call runs.
    World::CallbackScope callbacks(GetWorld());
    // The callback captures the engine rather than this controller, because the engine outlasts
    // the scene being replaced.
    Unload([engine] { engine->LoadScene(kGameSceneName); });
}

// ---------------------------------------------------------------------------------------------

GameController* GameController::Require(const char* operation) {
    // The reference gives null once the controller is destroyed, so callers must test the result;
    // the operation name tells the log which call came too early or too late.
    GameController* controller = State().gameController.Get();
    if (!controller) Log::Error(std::string(kPrefix) + operation + " was called, but there is no game controller");
    return controller;
}

LevelController* GameController::RequireLevelController(const char* operation) {
    LevelController* level = State().levelController.Get();
    if (!level) Log::Error(std::string(kPrefix) + operation + " needs the level controller, which is missing");
    return level;
}

void GameController::HideIfUp(PageId pageId) {
    UIPage* page = UIController::FindPage(pageId);
    if (!page) return;
    const Canvas* canvas = page->GetCanvas();
    // A page in the middle of opening or closing may not count as displayed while its canvas is
    // still enabled, so both are asked.
    if (page->IsPageDisplayed() || (canvas && canvas->IsEnabled())) UIController::HidePage(pageId);
}

// Shared by the scene start, StartLevel and both ways back to the menu. The squad is shown after
// loading because it stands in the loaded level.
void GameController::LoadCurrentLevel(LevelController& levelController) {
    levelController.LoadLevel(LevelNumber());
    levelController.ShowIdleSquad();
}

// A missing pause manager is logged here, whereas OnRevive passes over it silently.
void GameController::HidePauseButton() {
    if (IPauseControls* pause = IPauseControls::Instance()) {
        pause->HidePauseButton();
    } else {
        Log::Error(std::string(kPrefix) + "there is no pause manager whose button could be hidden");
    }
}

}  // namespace Lumora
