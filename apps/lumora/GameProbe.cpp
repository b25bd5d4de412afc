/*
 * Describes the running game as JSON text, either as a summary of its state or as the place of one
 * UI object on screen. Both functions make the given engine current, read through the game's
 * static accessors or the engine's world, and return the dumped object. Parts of the game that do
 * not exist yet give neutral values, so the keys stay the same.
 */
#include "GameProbe.h"

#include "core/ui/UIController.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"

#include <nlohmann/json.hpp>

namespace Lumora {
namespace {

// A page that the controller does not have counts as not shown.
template <class Page>
bool Shown() {
    Page* page = UIController::GetPage<Page>();
    return page && page->IsPageDisplayed();
}

const char* PageOnScreen() {
    if (!UIController::Instance()) return "";
    // The outcome pages stand above the game page, which may still count as shown under them.
    if (Shown<UIComplete>()) return "complete";
    if (Shown<UIGameOver>()) return "gameover";
    if (Shown<UIGame>()) return "game";
    if (Shown<UIMainMenu>()) return "menu";
    return "";
}

}  // namespace

std::string DescribeGame(Engine& engine) {
    Engine::CurrentScope scope(engine);
    nlohmann::json state;
    state["page"] = PageOnScreen();
    // Guards the static calls below, which are made only once a game controller exists; before
    // that the level number and stage read 0.
    const bool inGame = GameController::Instance() != nullptr;
    state["playing"] = inGame && GameController::IsGameplayActive();
    state["levelNumber"] = inGame ? GameController::LevelNumber() : 0;
    state["stage"] = inGame && GameController::GetLevelController() ? static_cast<int>(LevelController::GetStageId()) : 0;
    state["money"] = CurrencyController::IsInitialized() ? CurrencyController::Get(CurrencyType::Money) : 0;
    const MovementMode* mode = MovementManager::GetCurrentMode();
    const PlayerBehavior* squad = PlayerBehavior::Instance();
    // Without a movement mode the position falls back to a default vector, so the coordinates
    // alone do not tell whether a squad is on the road.
    const Vec3 position = mode ? mode->Position() : Vec3();
    state["squad"] = {{"x", position.x},
                      {"z", position.z},
                      {"count", squad ? static_cast<int>(squad->GetCharactersCount()) : 0}};
    const Vec2 screen = engine.GetUi().GetScreen().size;
    state["screen"] = {screen.x, screen.y};
    return state.dump();
}

std::string DescribeUiTarget(Engine& engine, std::string_view path) {
    Engine::CurrentScope scope(engine);
    World& world = engine.GetWorld();
    // These values are returned unchanged when the path finds nothing, so a caller should test
    // "found" before using x and y.
    nlohmann::json target = {{"found", false}, {"clickable", false}, {"x", 0.0f}, {"y", 0.0f}};
    const GameObject* object = world.FindObject(path);
    if (!object) return target.dump();
    const Rect rect = UiLayout::FrameOf(*object).ScreenRect();
    const Vec2 centre = rect.Center();
    target["found"] = true;
    // An object can be found yet not clickable; its centre is still filled in.
    target["clickable"] = CanClickObject(world, path);
    target["x"] = centre.x;
    // Flips y to count from the opposite screen edge: on a screen 1920 high, a centre at 300
    // becomes 1620.
    target["y"] = engine.GetUi().GetScreen().size.y - centre.y;
    return target.dump();
}

}  // namespace Lumora
