#pragma once

#include "RunnerScenario.h"

#include "platform/physics/TriggerSystem.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Lumora {

class GameObject;

struct RunnerCounts {
    uint64_t enter = 0;
    uint64_t exit = 0;
    uint64_t checksum = 0;  // sum of (s + 1) * (a * 1000003 + b), wrapping
    int64_t step = 0;       // the step whose events are being counted
};

// The runner-N workload played through the engine: every track box, character, the detector
// and every bullet is a GameObject with a collider on its layer, moved by a driver component
// in FixedUpdate, and the events are counted by a component on each object from its
// OnTriggerEnter / OnTriggerExit. One Step is one World::Step of 0.02 s, one physics step.
class RunnerWorkload {
public:
    // Engine layers of the workload's four kinds.
    static constexpr int kTrackLayer = 8;
    static constexpr int kCharacterLayer = 9;
    static constexpr int kDetectorLayer = 10;
    static constexpr int kBulletLayer = 11;

    struct Options {
        int64_t n = 1000;
        // Bullets are destroyed and created as objects instead of deactivated into a pool.
        bool destroyBullets = false;
    };

    explicit RunnerWorkload(const Options& options);
    ~RunnerWorkload();
    RunnerWorkload(const RunnerWorkload&) = delete;
    RunnerWorkload& operator=(const RunnerWorkload&) = delete;

    void Step();
    int64_t StepsDone() const { return nextStep_; }
    const RunnerCounts& Counts() const { return counts_; }
    // Pairs entered and not yet exited, as the engine sees them.
    uint32_t PairCount() const { return triggers_->ActivePairCount(); }

private:
    class Driver;
    friend class Driver;

    void AdvanceScene();  // steps 1 to 5 of the current step, from the driver's FixedUpdate
    GameObject& MakeObject(uint32_t id, int layer);
    GameObject& TakeBullet(uint32_t id);
    void ReleaseBullet(GameObject& bullet);

    Options options_;
    World world_;
    TriggerSystem* triggers_ = nullptr;
    RunnerScenario scenario_;
    RunnerCounts counts_;
    int64_t nextStep_ = 0;
    std::vector<GameObject*> track_;
    std::vector<GameObject*> characters_;
    std::vector<GameObject*> bullets_;  // live, in spawn order, mirroring the scenario
    size_t bulletHead_ = 0;
    std::vector<GameObject*> freeBullets_;
    std::vector<GameObject*> returnedBullets_;  // reusable from the next step on
};

}  // namespace Lumora
