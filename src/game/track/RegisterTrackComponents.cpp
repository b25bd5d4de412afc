#include "game/track/RegisterTrackComponents.h"

#include "core/tween/AnimationCurve.h"
#include "core/tween/Ease.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/FloatingTextBehavior.h"
#include "game/track/Drop.h"
#include "game/track/ExplicitBoosterBehavior.h"
#include "game/track/ItemDropBehaviour.h"
#include "game/track/NumericalBoosterBehavior.h"
#include "game/track/NumericalGateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "game/track/ObstacleIniter.h"
#include "game/track/SpecificGateBehavior.h"
#include "game/track/WeaponBoosterBehavior.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterTrackRecords(ComponentRegistry& registry) {
    if (registry.FindStruct(typeid(DropableItemSettings))) return;
    // Shared enums (drop and currency types, easings) and the curve key may come from other
    // folders' registrations first; the same names again change nothing.
    registry.RegisterEnum(kDropableItemTypeNames);
    registry.RegisterEnum(kCurrencyTypeNames);
    registry.RegisterEnum(kDropFallingStyleNames);
    registry.RegisterEnum(Ease::kTypeNames);
    if (!registry.FindStruct(typeid(Keyframe))) registry.RegisterStruct<Keyframe>("Keyframe");
    registry.RegisterStruct<DropAnimation>("DropAnimation");
    registry.RegisterStruct<CustomDropItemData>("CustomDropItem");
    registry.RegisterStruct<DropableItemSettings>("DropableItemSettings");
}

void RegisterTrackComponents(ComponentRegistry& registry) {
    RegisterTrackRecords(registry);
    registry.Register<NumericalGateBehavior>("NumericalGateBehavior");
    registry.Register<SpecificGateBehavior>("SpecificGateBehavior");
    registry.Register<NumericalBoosterBehavior>("NumericalBoosterBehavior");
    registry.Register<ExplicitBoosterBehavior>("ExplicitBoosterBehavior");
    registry.Register<WeaponBoosterBehavior>("WeaponBoosterBehavior");
    registry.Register<ObstacleBehavior>("ObstacleBehavior");
    registry.Register<ObstacleIniter>("ObstacleIniter");
    registry.Register<ItemDropBehaviour>("ItemDropBehaviour");
    registry.Register<HealDropBehaviour>("HealDropBehaviour");
    // Enemies and their damage numbers live with the squad's code but stand on the track like
    // the other elements.
    registry.Register<EnemyBehavior>("EnemyBehavior");
    registry.Register<EnemyAnimationCallbackHandler>("EnemyAnimationCallbackHandler");
    registry.Register<FloatingTextBehavior>("FloatingTextBehavior");
}

}  // namespace Lumora
