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
    // Shared enums (drop and currency types, easings) and the curve key may come from other folders' registrations first.
    if (!registry.FindEnum(typeid(DropableItemType))) {
        registry.RegisterEnum<DropableItemType>({{"None", DropableItemType::None},
                                                 {"Money", DropableItemType::Money},
                                                 {"Heal", DropableItemType::Heal}});
    }
    if (!registry.FindEnum(typeid(CurrencyType))) registry.RegisterEnum<CurrencyType>({{"Money", CurrencyType::Money}});
    registry.RegisterEnum<DropFallingStyle>({{"Default", DropFallingStyle::Default}, {"Bonus", DropFallingStyle::Bonus}});
    if (!registry.FindStruct(typeid(Keyframe))) {
        registry.RegisterStruct<Keyframe>("Keyframe")
            .Field("time", &Keyframe::time)
            .Field("value", &Keyframe::value)
            .Field("inTangent", &Keyframe::inTangent)
            .Field("outTangent", &Keyframe::outTangent);
    }
    if (!registry.FindEnum(typeid(Ease::Type))) {
        registry.RegisterEnum<Ease::Type>({
            {"Linear", Ease::Linear},
            {"QuadIn", Ease::QuadIn},
            {"QuadOut", Ease::QuadOut},
            {"QuadOutIn", Ease::QuadOutIn},
            {"CubicIn", Ease::CubicIn},
            {"CubicOut", Ease::CubicOut},
            {"CubicInOut", Ease::CubicInOut},
            {"QuartIn", Ease::QuartIn},
            {"QuartOut", Ease::QuartOut},
            {"QuartInOut", Ease::QuartInOut},
            {"QuintIn", Ease::QuintIn},
            {"QuintOut", Ease::QuintOut},
            {"QuintInOut", Ease::QuintInOut},
            {"SineIn", Ease::SineIn},
            {"SineOut", Ease::SineOut},
            {"SineInOut", Ease::SineInOut},
            {"CircIn", Ease::CircIn},
            {"CircOut", Ease::CircOut},
            {"CircInOut", Ease::CircInOut},
            {"ExpoIn", Ease::ExpoIn},
            {"ExpoOut", Ease::ExpoOut},
            {"ExpoInOut", Ease::ExpoInOut},
            {"ElasticIn", Ease::ElasticIn},
            {"ElasticOut", Ease::ElasticOut},
            {"ElastinInOut", Ease::ElastinInOut},
            {"BackIn", Ease::BackIn},
            {"BackOut", Ease::BackOut},
            {"BackInOut", Ease::BackInOut},
            {"BounceIn", Ease::BounceIn},
            {"BounceOut", Ease::BounceOut},
            {"BounceInOut", Ease::BounceInOut},
        });
    }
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
