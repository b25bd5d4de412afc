#pragma once

#include "core/particles/ParticleCase.h"
#include "core/pool/Pool.h"
#include "platform/content/TemplateRef.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lumora {

class ParticleSystem;
template <class T>
class FieldBuilder;

// One authored particle: { "name": "Hit", "template": "Hit Sparks", "poolSize": 5 }.
struct ParticleDefinition {
    std::string name;
    TemplateRef particleTemplate;
    int32_t poolSize = 1;  // instances made ahead at Init

    static void Describe(FieldBuilder<ParticleDefinition>& fields);
};

// The particle service. Init registers the authored "particles", each with a pool of its
// template (named "Particle <name>", instances under this object), and makes this controller
// the one the static operations reach (one per engine). A play takes a free instance, plays every active
// ParticleSystem on it, and deactivates it again (back to the pool) when its duration is over.
// Delays run on the world's scheduler in scaled time. Once warm, a play allocates nothing.
class ParticlesController : public Component {
public:
    static void Describe(FieldBuilder<ParticlesController>& fields);

    // Does nothing the second time.
    void Init();

    // An empty case, with an error, when the particle is not registered.
    static ParticleCase PlayParticle(std::string_view particleName, float delay = 0.0f);
    static ParticleCase PlayParticle(int32_t particleHash, float delay = 0.0f);
    static bool HasParticle(std::string_view particleName);
    static bool HasParticle(int32_t particleHash);

    static ParticlesController* GetInstance();

    // Plays that are running or waiting for their delay.
    size_t ActiveCaseCount() const;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class ParticleCase;

    struct Particle {
        std::string name;
        std::unique_ptr<Pool> pool;
    };
    struct Slot {
        uint64_t id = 0;  // 0: free
        uint32_t particle = 0;
        bool waiting = false;
        TimerHandle delayTimer;
        Ref<GameObject> instance;
        double startTime = 0.0;
        float duration = -1.0f;  // negative: the longest of the particle systems
        bool hasPosition = false;
        bool hasRotation = false;
        bool hasScale = false;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        bool following = false;
        Ref<GameObject> followTarget;
        Vec3 followOffset;
        std::function<void()> onDisabled;
    };

    static Slot* FindSlot(const ParticleCase& particleCase);
    ParticleCase Play(uint32_t particle, float delay);
    void StartPlay(uint32_t index);
    // Ends a play; `deactivate` returns its instance to the pool.
    void Finish(uint32_t index, bool deactivate, ParticleStopBehavior stopBehavior);
    void Follow(Slot& slot, GameObject& instance);
    void CollectSystems(GameObject& instance);

    std::vector<ParticleDefinition> particles_;
    bool inited_ = false;
    std::vector<Particle> registered_;
    std::unordered_map<int32_t, uint32_t> particleByHash_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<ParticleSystem*> systems_;  // scratch, kept for its capacity
};

}  // namespace Lumora
