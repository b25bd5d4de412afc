// The heaviest fire the game allows: a squad of 60 characters, each firing 10 volleys a second of
// 3 bullets, against a road of 100 targets. One benchmark iteration is one frame of game logic
// with the physics step(s) due in it. The guns are the shipped pistol with a 3-bullet record;
// they are driven directly (the squad's firing routine adds one timer per character on top).
// Once the pools are warm a frame must allocate nothing: the count is reported and a frame that
// allocates fails the run.
#include "AllocationCounter.h"
#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolManager.h"
#include "game/level/RegisterLevelComponents.h"
#include "game/records/ContentData.h"
#include "game/records/LevelsDatabase.h"
#include "game/records/LevelsDatabaseLoader.h"
#include "game/records/PhysicsLayer.h"
#include "game/squad/BulletBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/ITargetable.h"
#include "game/squad/TargetDetector.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RegisterUiComponents.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace Lumora {
namespace {

constexpr int kCharacters = 60;
constexpr int kTargets = 100;
constexpr int kVolleysPerSecond = 10;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRange = 30.0f;  // a long-range squad: base 12 plus range gates

const std::filesystem::path kSource = LUMORA_SOURCE_DIR;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Absorbs hits, as a gate does (a gate's hit is a bounce and a text change).
class BenchTarget : public Component, public ITargetable {
public:
    BenchTarget() : Component(kNoTicks) {}
    void GetHit(float, const Vec3&, float) override { ++hits; }
    long hits = 0;
};

// The squad's guns at their formation slots, the detector ahead, the targets down the road.
class CombatScene {
public:
    bool Build(benchmark::State& state, float targetWidth) {
        RegisterPhysicsComponents(registry_);
        RegisterRenderComponents(registry_);
        RegisterUiComponents(registry_);
        RegisterLevelComponents(registry_);
        if (!templates_.LoadFolder(kSource / "content/templates/level").Ok()) return Fail(state, "templates did not load");
        ConfigurePhysicsLayers(world_.AddSystem<TriggerSystem>().Layers());
        PoolManager::Init(world_, templates_);

        nlohmann::json catalogue = nlohmann::json::parse(ReadText(kSource / "content/levels/LevelsDatabase.json"), nullptr, false);
        if (catalogue.is_discarded()) return Fail(state, "catalogue did not parse");
        catalogue["gunsData"].push_back({{"id", "bench"}, {"templateObject", "Gun Pistol"}, {"bulletsCount", 3},
                                         {"spread", 12}, {"bulletSpeed", 20}, {"bulletRangeMultiplier", kRange}});
        auto levels = [](const std::string& name, std::string&) -> std::optional<std::string> {
            return ReadText(kSource / "content/levels" / (name + ".json"));
        };
        LevelsDatabaseLoad load = LevelsDatabaseLoader::LoadText("bench/LevelsDatabase.json", catalogue.dump(), "bench",
                                                                 levels, templates_);
        if (!load.Ok()) return Fail(state, "catalogue did not load");
        database_ = std::move(load.database);
        const GunData* data = database_->GetGunData("bench");
        const Template* gunTemplate = templates_.Find("Gun Pistol");
        if (!data || !gunTemplate) return Fail(state, "no bench gun");

        GameObject& squad = world_.CreateObject("Player");
        GameObject& detector = world_.CreateObject("Target Detector", &squad);
        SetLayer(detector, PhysicsLayer::TargetDetector);
        detector.GetTransform().SetLocalPosition(Vec3(0, 1, 12));
        detector.AddComponent<BoxCollider>().size = Vec3(10, 3, 16);
        detector.AddComponent<TargetDetector>().Init();

        for (int i = 0; i < kCharacters; ++i) {
            // Ten abreast, six deep, as the formation grows.
            const Vec3 slot(-2.25f + 0.5f * static_cast<float>(i % 10), 0, -0.5f * static_cast<float>(i / 10));
            GameObject& character = world_.CreateObject("Character", &squad);
            SetLayer(character, PhysicsLayer::Character);
            character.GetTransform().SetLocalPosition(slot);
            character.AddComponent<CapsuleCollider>().radius = 0.3f;
            GameObject* gunObject = templates_.Instantiate(*gunTemplate, world_, &character);
            GunBehavior* gun = gunObject ? gunObject->GetComponent<GunBehavior>() : nullptr;
            if (!gun) return Fail(state, "gun did not build");
            gunObject->GetTransform().SetLocalPosition(Vec3(0.2f, 1.0f, 0.3f));
            gun->SetData(data);
            gun->RecalculateBulletRange({}, 0.1f);
            guns_.push_back(gun);
        }
        for (int i = 0; i < kTargets; ++i) {
            // Five lanes across the road, a row every 3 units from 6 ahead.
            GameObject& target = world_.CreateObject("Target");
            SetLayer(target, PhysicsLayer::Obstacle);
            target.GetTransform().SetPosition(Vec3(-4.0f + 2.0f * static_cast<float>(i % 5), 1, 6.0f + 3.0f * static_cast<float>(i / 5)));
            target.AddComponent<BoxCollider>().size = Vec3(targetWidth, 2, 0.3f);
            targets_.push_back(&target.AddComponent<BenchTarget>());
        }
        return true;
    }

    // One frame: the guns whose turn it is fire (each gun every 6 frames, staggered), then the
    // world steps.
    void Frame() {
        constexpr int kFramesPerVolley = 60 / kVolleysPerSecond;
        for (size_t i = static_cast<size_t>(frame_ % kFramesPerVolley); i < guns_.size(); i += kFramesPerVolley) {
            guns_[i]->Shoot(2.0f, true);
        }
        world_.Step(kFrame);
        ++frame_;
    }

    size_t BulletsInFlight() const {
        size_t count = 0;
        for (GameObject* root : world_.GetRoots()) {
            if (root->IsActiveSelf() && root->GetComponent<BulletBehavior>()) ++count;
        }
        return count;
    }
    long Hits() const {
        long hits = 0;
        for (const BenchTarget* t : targets_) hits += t->hits;
        return hits;
    }

private:
    static bool Fail(benchmark::State& state, const char* why) {
        state.SkipWithError(why);
        return false;
    }

    Engine engine_;  // whose pools and services the static calls reach; it outlives the world
    ComponentRegistry registry_;
    TemplateLibrary templates_{registry_};
    World world_{1};
    std::unique_ptr<LevelsDatabase> database_;
    std::vector<GunBehavior*> guns_;
    std::vector<BenchTarget*> targets_;
    long frame_ = 0;
};

// Argument: target width in hundredths of a unit. Wide targets (gates, crates) stop almost
// every bullet within a few units; thin ones (posts) let most fly their full range, the most
// bullets in flight at once.
void BM_CombatFrame(benchmark::State& state) {
    auto scene = std::make_unique<CombatScene>();
    if (!scene->Build(state, static_cast<float>(state.range(0)) / 100.0f)) return;
    // Ten seconds: the bullet pool and the physics' lists have grown to their steady sizes.
    for (int i = 0; i < 600; ++i) scene->Frame();

    const long hitsBefore = scene->Hits();
    const size_t before = Bench::AllocationCount();
    int64_t frames = 0;
    // LUMORA_BENCH_TRAP_ALLOCATIONS=1 under a debugger stops at the first allocation of a warm frame.
    const bool trap = std::getenv("LUMORA_BENCH_TRAP_ALLOCATIONS") != nullptr;
    for (auto _ : state) {
        Bench::TrapAllocations(trap);
        scene->Frame();
        Bench::TrapAllocations(false);
        ++frames;
    }
    const size_t allocations = Bench::AllocationCount() - before;

    state.counters["bullets"] = static_cast<double>(scene->BulletsInFlight());
    state.counters["hits/frame"] = static_cast<double>(scene->Hits() - hitsBefore) / static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a warm frame allocated");
}
BENCHMARK(BM_CombatFrame)->Arg(120)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Lumora
