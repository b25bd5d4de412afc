/*
 * Plays the scenario's numbers through engine objects and tallies the trigger events. Step runs
 * the world, the driver's FixedUpdate calls back into AdvanceScene, and that advances the scenario
 * and then releases, moves and spawns objects to match. Counter components on the bodies add their
 * events to one shared RunnerCounts. The bullet list must follow the scenario's queue entry for
 * entry, because the two are matched by position and not by id.
 */
#include "RunnerWorkload.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

#include <string>

namespace Lumora {
namespace {

// Counts each pair once, from the side with the lower workload id.
class PairCounter : public Component {
public:
    PairCounter() : Component(kNoTicks) {}  // only listens for trigger events

    uint32_t id = 0;
    RunnerCounts* counts = nullptr;

    void OnTriggerEnter(Collider& other) override { Count(other, counts->enter); }
    void OnTriggerExit(Collider& other) override { Count(other, counts->exit); }

private:
    // Not GetComponent: that skips destroyed components, and a destroyed bullet's exits still
    // need its id (its memory lives to the end of the frame).
    static const PairCounter* Find(const GameObject& object) {
        for (const auto& c : object.GetComponents()) {
            if (auto* counter = dynamic_cast<const PairCounter*>(c.get())) return counter;
        }
        return nullptr;
    }

    void Count(Collider& other, uint64_t& counter) {
        const PairCounter* peer = Find(other.GetGameObject());
        if (!peer || id >= peer->id) return;
        ++counter;
        // Id 2 meeting id 7 gives 2 * 1000003 + 7 = 2000013, which step 4 adds five times over, as
        // 10000065. Being a sum, the checksum does not depend on the order of events within a
        // step. Enter and exit add the same key, so the separate counters tell them apart.
        uint64_t key = uint64_t{id} * 1000003u + peer->id;
        counts->checksum += static_cast<uint64_t>(counts->step + 1) * key;
    }
};

}  // namespace

class RunnerWorkload::Driver : public Component {
public:
    RunnerWorkload* owner = nullptr;

protected:
    void FixedUpdate() override { owner->AdvanceScene(); }
};

namespace {

Vec3 ToVec3(const RunnerScenario::Point& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

}  // namespace

RunnerWorkload::RunnerWorkload(const Options& options) : options_(options), scenario_(options.n) {
    triggers_ = &world_.AddSystem<TriggerSystem>();
    LayerMatrix& layers = triggers_->Layers();
    // Pairs of two boxes or of two bullets stay out of the counts; other layer combinations keep
    // whatever the matrix already holds.
    layers.SetCollision(kTrackLayer, kTrackLayer, false);
    layers.SetCollision(kBulletLayer, kBulletLayer, false);

    // The driver holds a bare pointer back to this object, which is one reason it must not be
    // copied or moved.
    world_.CreateObject("Driver").AddComponent<Driver>().owner = this;

    const auto& track = scenario_.Track();
    for (size_t i = 0; i < track.size(); ++i) {
        GameObject& o = MakeObject(static_cast<uint32_t>(i), kTrackLayer);
        o.GetTransform().SetPosition(ToVec3(track[i]));
        o.AddComponent<BoxCollider>().size = {2.0f, 2.0f, 0.5f};
        track_.push_back(&o);
    }
    for (int k = 0; k < RunnerScenario::kCharacterCount; ++k) {
        GameObject& o = MakeObject(scenario_.CharacterId(k), kCharacterLayer);
        o.GetTransform().SetPosition(ToVec3(scenario_.Characters()[k]));
        o.AddComponent<SphereCollider>().radius = 0.4f;
        characters_.push_back(&o);
    }
    GameObject& detector = MakeObject(scenario_.DetectorId(), kDetectorLayer);
    detector.GetTransform().SetPosition(ToVec3(scenario_.Detector()));
    detector.AddComponent<BoxCollider>().size = {7.0f, 4.0f, 20.0f};

    bullets_.reserve(static_cast<size_t>(options.n) + 64);
}

RunnerWorkload::~RunnerWorkload() = default;

GameObject& RunnerWorkload::MakeObject(uint32_t id, int layer) {
    GameObject& o = world_.CreateObject("Body");
    o.SetLayer(layer);
    PairCounter& counter = o.AddComponent<PairCounter>();
    counter.id = id;
    counter.counts = &counts_;
    return o;
}

// Hands back an inactive bullet either way. A pooled one still has its old position, so the caller
// must place it before switching it on.
GameObject& RunnerWorkload::TakeBullet(uint32_t id) {
    if (!options_.destroyBullets && !freeBullets_.empty()) {
        GameObject* bullet = freeBullets_.back();
        freeBullets_.pop_back();
        // Without the new id, a reused bullet's events would be counted under the bullet it used
        // to be.
        bullet->GetComponent<PairCounter>()->id = id;
        return *bullet;
    }
    GameObject& bullet = MakeObject(id, kBulletLayer);
    bullet.SetActive(false);  // placed before its collider registers
    bullet.AddComponent<SphereCollider>().radius = 0.1f;
    return bullet;
}

void RunnerWorkload::ReleaseBullet(GameObject& bullet) {
    if (options_.destroyBullets) {
        world_.Destroy(bullet);
        return;
    }
    bullet.SetActive(false);
    // Not reused in this step: its exits, sent at the end of the step, must still name its id.
    returnedBullets_.push_back(&bullet);
}

void RunnerWorkload::AdvanceScene() {
    const int64_t s = nextStep_;
    // Set before anything moves, so that events caused by this step are weighted with its number.
    counts_.step = s;
    RunnerScenario::StepChanges changes = scenario_.Advance(s);

    for (size_t i = 0; i < changes.expired; ++i) ReleaseBullet(*bullets_[bulletHead_++]);
    // Runs before new bullets are appended, like the scenario's own compaction. Lookups are
    // relative to each list's own head, so the indexes keep matching.
    if (bulletHead_ > 0 && bulletHead_ * 2 >= bullets_.size()) {
        bullets_.erase(bullets_.begin(), bullets_.begin() + static_cast<std::ptrdiff_t>(bulletHead_));
        bulletHead_ = 0;
    }

    const auto& track = scenario_.Track();
    for (size_t i = 0; i < track.size(); ++i) track_[i]->GetTransform().SetPosition(ToVec3(track[i]));
    for (int k = 0; k < RunnerScenario::kCharacterCount; ++k) {
        characters_[static_cast<size_t>(k)]->GetTransform().SetPosition(ToVec3(scenario_.Characters()[k]));
    }

    const RunnerScenario::Bullet* live = scenario_.Bullets();
    size_t liveCount = scenario_.BulletCount();
    // Advance has already appended the new bullets, which have no object yet. With 12 live and 2
    // spawned, the first 10 are moved and the last 2 get objects below.
    size_t moved = liveCount - changes.spawned;
    for (size_t i = 0; i < moved; ++i) {
        bullets_[bulletHead_ + i]->GetTransform().SetPosition(ToVec3(live[i].center));
    }
    for (size_t i = moved; i < liveCount; ++i) {
        GameObject& bullet = TakeBullet(live[i].id);
        bullet.GetTransform().SetPosition(ToVec3(live[i].center));
        bullet.SetActive(true);
        bullets_.push_back(&bullet);
    }
}

void RunnerWorkload::Step() {
    world_.Step(0.02f);
    // AdvanceScene reads nextStep_ during the world step, so it goes up only afterwards. By then
    // the exits of released bullets have been sent, and their objects can join the free pool under
    // new ids.
    ++nextStep_;
    freeBullets_.insert(freeBullets_.end(), returnedBullets_.begin(), returnedBullets_.end());
    returnedBullets_.clear();
}

}  // namespace Lumora
