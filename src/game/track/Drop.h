#pragma once

#include "core/types/SimpleCallback.h"
#include "game/track/CurrencyDropItem.h"
#include "game/track/CustomDropItem.h"
#include "game/track/DropAnimation.h"
#include "game/records/DropData.h"
#include "game/track/DropFallingStyle.h"
#include "platform/math/Vec3.h"

#include <memory>
#include <vector>

namespace Lumora {

class CharacterBehavior;
class GameObject;
class IDropItem;
template <class T>
class FieldBuilder;

// The authored settings of the drop system, the game controller's "dropSetting":
//     { "customDropItems": [ { "dropableItemType": "Heal", "dropObject": "Drop Heal" } ],
//       "dropAnimations": [ { "fallStyle": "Default", "fallTime": 0.6, "offsetY": 0.8, "radius": 1.5,
//                             "fallAnimationCurve": [...], "fallYAnimationCurve": [...] } ] }
struct DropableItemSettings {
    std::vector<CustomDropItemData> customDropItems;
    std::vector<DropAnimation> dropAnimations;

    static void Describe(FieldBuilder<DropableItemSettings>& fields);
};

// The drop system (loot thrown out by broken obstacles and dead enemies): one provider per drop
// type and the throw animation per falling style. One per engine (the static calls act on the
// current engine's); the engine's thread only.
class Drop {
public:
    // Takes the animations, registers the authored providers in order, then the coin provider
    // over the currency controller's currencies, and becomes the engine's IDropSpawner (the
    // enemies' loot). A second call unloads the first set.
    static void Initialise(const DropableItemSettings& settings);
    // Unloads every provider (destroying the authored pools) and forgets them.
    static void Unload();
    static bool IsInitialised();

    // Appends the provider and initialises it.
    static void RegisterDropItem(std::shared_ptr<IDropItem> item);
    // The first provider of that type, in registration order; null, with an error, when none.
    static IDropItem* GetDropItem(DropableItemType type);
    // The first animation of that style; null, with an error, when none.
    static const DropAnimation* GetAnimation(DropFallingStyle style);

    // Takes an object for `dropData`, places it (a little jitter, offsetY above the spawn
    // point), initialises it and throws it to a random spot 0.9 to 1.2 animation radii away
    // around spawnPosition, 0.1 above it. Null, with an error, when no provider, animation or
    // object is there.
    static GameObject* DropItem(const DropData& dropData, const Vec3& spawnPosition, const Vec3& rotation,
                                DropFallingStyle fallingStyle, float availableToPickDelay, bool rewarded);

    // The currency of that type known to the first coin provider; null when none.
    static const CurrencyDropSource* FindCurrency(CurrencyType type);

    // Raised when a drop is collected (its money credited or its heal given), with its record.
    using CollectedCallback = MulticastCallback<const DropData&>;
    static CollectedCallback& OnItemCollected();
};

}  // namespace Lumora
