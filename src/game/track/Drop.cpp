/*
 * Throws loot into the world, using providers for the objects and authored animations for the
 * motion. Initialise fills the per-engine DropState; DropItem then picks a provider by drop type
 * and an animation by style, takes an object, places it, and hands the flight to its
 * IDropableItem. Dead enemies reach the same path through EnemyLoot, installed as the engine's
 * spawner. Before Initialise the lookups find nothing, so a drop logs an error and gives null.
 */
#include "game/track/Drop.h"

#include "core/tween/AnimationCurve.h"
#include "game/squad/IDropSpawner.h"
#include "game/track/IDropableItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <cmath>
#include <numbers>

namespace Lumora {
namespace {

// Pairs the authored record with curves built once in Initialise, so a throw need not rebuild them
// from their keys.
struct LoadedAnimation {
    DropAnimation data;
    AnimationCurve horizontal;
    AnimationCurve vertical;
};

// The drop system as dead enemies (a module below) throw their loot through it.
class EnemyLoot final : public IDropSpawner {
public:
    void DropItem(const DropData& dropData, const Vec3& position) override {
        Drop::DropItem(dropData, position, Vec3(), DropFallingStyle::Default, -1.0f, false);
    }
};

// One engine's drop system.
struct DropState {
    bool initialised = false;
    std::vector<std::shared_ptr<IDropItem>> dropItems;
    std::vector<LoadedAnimation> dropAnimations;
    EnemyLoot enemyLoot;
    Drop::CollectedCallback collected;
};

DropState& State() { return Engine::CurrentService<DropState>(); }

const LoadedAnimation* FindAnimation(DropFallingStyle style) {
    for (const LoadedAnimation& animation : State().dropAnimations) {
        if (animation.data.fallStyle == style) return &animation;
    }
    Log::Error("Drop falling style of type " + EnumName(style, kDropFallingStyleNames) + " wasn't found.");
    return nullptr;
}

}  // namespace

Drop::CollectedCallback& Drop::OnItemCollected() { return State().collected; }

void DropAnimation::Describe(FieldBuilder<DropAnimation>& fields) {
    fields.Field("fallStyle", &DropAnimation::fallStyle)
        .Field("fallAnimationCurve", &DropAnimation::fallAnimationCurve)
        .Field("fallYAnimationCurve", &DropAnimation::fallYAnimationCurve)
        .Field("fallTime", &DropAnimation::fallTime)
        .Field("offsetY", &DropAnimation::offsetY)
        .Field("radius", &DropAnimation::radius);
}

void DropableItemSettings::Describe(FieldBuilder<DropableItemSettings>& fields) {
    fields.Field("customDropItems", &DropableItemSettings::customDropItems)
        .Field("dropAnimations", &DropableItemSettings::dropAnimations);
}

void Drop::Initialise(const DropableItemSettings& settings) {
    DropState& state = State();
    // A repeated Initialise must destroy the old pools first. Unload leaves the animations in
    // place, which is why they are cleared separately below.
    if (state.initialised) Unload();
    state.dropAnimations.clear();
    for (const DropAnimation& animation : settings.dropAnimations) {
        state.dropAnimations.push_back({animation, AnimationCurve(animation.fallAnimationCurve),
                                        AnimationCurve(animation.fallYAnimationCurve)});
    }
    for (const CustomDropItemData& custom : settings.customDropItems) {
        RegisterDropItem(std::make_shared<CustomDropItem>(custom.dropableItemType, custom.dropObject.Get()));
    }
    // Registered last, and GetDropItem takes the first match, so an authored item of type Money
    // would be used instead of the coins.
    RegisterDropItem(std::make_shared<CurrencyDropItem>(CurrencyDropItem::ControllerCurrencies()));
    state.initialised = true;
    IDropSpawner::Install(state.enemyLoot);
}

void Drop::Unload() {
    DropState& state = State();
    if (!state.dropItems.empty()) {
        // Providers are told to unload before the list lets go of them, because releasing the
        // pointer alone does not call Unload.
        for (const auto& item : state.dropItems) item->Unload();
        state.dropItems.clear();
    }
    state.initialised = false;
}

bool Drop::IsInitialised() { return State().initialised; }

void Drop::RegisterDropItem(std::shared_ptr<IDropItem> item) {
    // A null provider is ignored here, so the loops over dropItems can dereference without a
    // check.
    if (!item) return;
    State().dropItems.push_back(item);
    item->Initialise();
}

IDropItem* Drop::GetDropItem(DropableItemType type) {
    for (const auto& item : State().dropItems) {
        if (item->GetDropItemType() == type) return item.get();
    }
    Log::Error("Drop item of type " + EnumName(type, kDropableItemTypeNames) + " wasn't found.");
    return nullptr;
}

const DropAnimation* Drop::GetAnimation(DropFallingStyle style) {
    const LoadedAnimation* animation = FindAnimation(style);
    return animation ? &animation->data : nullptr;
}

const CurrencyDropSource* Drop::FindCurrency(CurrencyType type) {
    for (const auto& item : State().dropItems) {
        if (const auto* coins = dynamic_cast<const CurrencyDropItem*>(item.get())) return coins->FindCurrency(type);
    }
    return nullptr;
}

GameObject* Drop::DropItem(const DropData& dropData, const Vec3& spawnPosition, const Vec3& rotation,
                           DropFallingStyle fallingStyle, float availableToPickDelay, bool rewarded) {
    // Provider and animation are both looked up before an object is requested, so a missing
    // animation does not leave an object taken from its pool and unused.
    IDropItem* provider = GetDropItem(dropData.dropType);
    if (!provider) return nullptr;
    const LoadedAnimation* animation = FindAnimation(fallingStyle);
    if (!animation) return nullptr;
    GameObject* object = provider->GetDropObject(dropData);
    IDropableItem* item = object ? object->GetComponent<IDropableItem>() : nullptr;
    if (!item) {
        // An object without the item component would stay active in its pool for good.
        if (object) object->SetActive(false);
        Log::Error("Drop item of type " + EnumName(dropData.dropType, kDropableItemTypeNames) +
                   " gave no object to drop.");
        return nullptr;
    }
    item->SetIsRewarded(rewarded);

    Random& random = object->GetWorld().GetRandom();
    // A point inside the unit sphere, by rejection.
    Vec3 jitter;
    // The point (1, 1, 0) has squared length 2 and is drawn again. A draw from the cube falls
    // inside the sphere with chance pi/6, so the loop takes about 1.9 rounds on average.
    do {
        jitter = Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    } while (Vec3::Dot(jitter, jitter) > 1.0f);
    jitter = jitter * 0.05f;
    // Overwrites the random height: the item starts exactly offsetY above the spawn point, and
    // only x and z are jittered, by at most 0.05.
    jitter.y = animation->data.offsetY;

    Transform& transform = object->GetTransform();
    transform.SetPosition(spawnPosition + jitter);
    // A pooled object can still carry the scale and rotation of an earlier use, so both are set
    // before it is shown.
    transform.SetLocalScale(Vec3::One());
    transform.SetEulerAngles(rotation);
    object->SetActive(true);

    const float radius = animation->data.radius;
    // Radius 1.5 gives a distance from 1.35 to 1.8. The landing is measured from spawnPosition,
    // not from the jittered start: spawn (0, 0, 10), angle 0 and distance 1.5 land at (1.5, 0.1,
    // 10).
    const float distance = random.Range(0.9f * radius, 1.2f * radius);
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const Vec3 landing(spawnPosition.x + std::cos(angle) * distance, spawnPosition.y + 0.1f,
                       spawnPosition.z + std::sin(angle) * distance);

    item->Initialise(dropData, availableToPickDelay, false);
    item->Throw(landing, animation->horizontal, animation->vertical, animation->data.fallTime);
    return object;
}

}  // namespace Lumora
