#pragma once

#include "game/movement/IMovementReceiver.h"
#include "game/movement/InputHandler.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementModeDatabase.h"
#include "game/movement/OppositeMover.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A bare track element.
class TestMover : public OppositeMover {};

// A stand-in for the squad: it stands where the manager puts it and remembers whether it runs.
class TestSquad : public Component, public IMovementReceiver {
public:
    TestSquad() : Component(kNoTicks) {}
    void SetIsMovingForward(bool isMovingForward) override { isMovingForward_ = isMovingForward; }
    void UpdatePosition(const Vec3& position) override { GetTransform().SetPosition(position); }
    bool IsMovingForward() const { return isMovingForward_; }

private:
    bool isMovingForward_ = false;
};

// Classic: runs at 10 u/s, elements still (3 u/s, flag off). Sideways: stays, elements at 5 u/s.
inline std::shared_ptr<const MovementModeDatabase> TestModes() {
    return std::make_shared<const MovementModeDatabase>(std::vector<MovementModeData>{
        {MovementModeType::Classic, {true, 10.0f}, {false, 3.0f}},
        {MovementModeType::Sideways, {false, 0.0f}, {true, 5.0f}},
    });
}

// A world with the pieces movement meets: a UI event system and a full-screen drag surface with
// an InputHandler, a stand-in squad, and a movement manager with TestModes() given that drag
// surface; beside it the engine that owns the movement state. Play counts as running until a test
// says otherwise.
class MovementTestWorld {
public:
    explicit MovementTestWorld(Vec2 screen = {1080.0f, 1920.0f},
                               std::shared_ptr<const MovementModeDatabase> modes = TestModes()) {
        Screen s;
        s.size = screen;
        s.safeArea = {0.0f, 0.0f, screen.x, screen.y};
        ui.SetScreen(s);
        MovementManager::OverrideGameplayActive(true);

        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject& surface = world.CreateObject("Drag Surface", &canvas);
        auto& rect = surface.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        surface.AddComponent<Image>().SetAlpha(0.0f);
        input = &surface.AddComponent<InputHandler>();

        player = &world.CreateObject("Player").AddComponent<TestSquad>();

        // Built inactive so that it wakes with the test's records, not the shipped ones.
        GameObject& movement = world.CreateObject("Movement");
        movement.SetActive(false);
        manager = &movement.AddComponent<MovementManager>();
        manager->SetDatabase(std::move(modes));
        manager->SetInputHandler(input);
        movement.SetActive(true);
        manager->SetPlayer(player);
    }
    MovementTestWorld(const MovementTestWorld&) = delete;
    MovementTestWorld& operator=(const MovementTestWorld&) = delete;

    TestMover& AddMover(const std::string& name, float z, FloatToggle multiplier = {}) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& mover = object.AddComponent<TestMover>();
        mover.SetSpeedMultiplier(multiplier);
        return mover;
    }

    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }

    // Press at `from`, move through `path` (one frame per move, as a finger does), release.
    void Drag(Vec2 from, const std::vector<Vec2>& path, int pointer = 0) {
        ui.PointerDown(pointer, from);
        Frames(1);
        for (Vec2 p : path) {
            ui.PointerMove(pointer, p);
            Frames(1);
        }
        ui.PointerUp(pointer, path.empty() ? from : path.back());
        Frames(1);
    }

    Engine engine;  // the services the static calls reach; it outlives the world
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    InputHandler* input = nullptr;
    TestSquad* player = nullptr;
    MovementManager* manager = nullptr;
};

}  // namespace Lumora::Testing
