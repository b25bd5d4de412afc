#pragma once

#include "core/types/FloatToggle.h"
#include "core/types/SimpleCallback.h"
#include "game/movement/IMovementReceiver.h"
#include "game/records/LevelEnums.h"
#include "game/squad/PlayerStats.h"
#include "game/squad/StatModifier.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Lumora {

class CharacterBehavior;
class GameObject;
class TargetDetector;
template <class T>
class FieldBuilder;

// The player's squad: its characters on their formation slots, the three lists of stat
// modifiers that gates and boosters register during a level, the squad's gun id, and the
// squad-wide start and stop of fire. The single entry through which the level controller, the
// movement manager, gates, boosters and drops act on the squad. One per Game scene; Init makes
// it the instance of its engine. Characters and guns come from the current engine's skins
// provider (ISkinsProvider).
//
// Formation: character i stands on slot i, with no gaps. A character beyond the slots gets a new
// slot 0.5 behind the last one (slots made so stay for the squad's life). A death moves only the
// last character, into the dead one's slot. Losing the last character raises OnSquadLost; the
// level controller listens and fails the level in stage 1, completes it in stage 2.
//
// Stats: from StartLevel on each list starts with Plus(base stat) and then holds the gates' and
// boosters' modifiers in the order they were passed; Clear empties them, so their effects last
// one level. Delayed work (aiming offset, end of invulnerability) runs on the squad as it is
// when it fires.
//
// Fire: the target detector's first-target and no-more-targets events start and stop every
// character's firing routine; between levels the detector's object is inactive.
//
// Authored: playerStats (PlayerStats), targetDetector (TargetDetector on its own object ahead of
// the squad), characterPositions (formation slots, at least one).
class PlayerBehavior : public Component, public IMovementReceiver {
public:
    static constexpr float kSlotSpacing = 0.5f;
    static constexpr float kAimingDelayAfterJoin = 0.1f;
    static constexpr float kAimingDelayAfterSlide = 0.55f;

    static void Describe(FieldBuilder<PlayerBehavior>& fields);

    // The squad Init registered on the current engine; null before, or once it is destroyed.
    static PlayerBehavior* Instance();

    // Registers the instance, binds the base stats to the upgrades, takes the default gun id.
    // `invulnerabilityAfterRevive` is the game settings' (off by default): how long a revived
    // squad is immortal.
    void Init(const FloatToggle& invulnerabilityAfterRevive = {});
    // Base modifiers, then the default character of `characterType`.
    void StartLevel(CharacterType characterType);
    // The level's default character standing idle on the first slot, with its gun and no contact
    // volume: the squad as the menu shows it behind itself. Not a member (the squad stays empty);
    // Clear, which comes first in every start of play, removes it. Nothing while there are members.
    void StandIdle(CharacterType characterType);
    // Sets the squad node's z, keeping x and y.
    void SetInitialPosition(float z);
    CharacterBehavior* GetFirstCharacter() const;
    // Puts a character (made by the skins manager) on the next slot; null is ignored.
    void AddCharacter(CharacterBehavior* character);
    // Every character not gun-locked reloads and recalculates.
    void ChangeGun(const std::string& gunId);
    void SetIsMovingForward(bool isMovingForward) override;
    void SetShouldMoveSideways(bool shouldMoveSideways) { shouldMoveSideways_ = shouldMoveSideways; }
    // The movement mode's position: x the side position, z the distance along the road.
    void UpdatePosition(const Vec3& position) override;
    // A character that is not (or no longer) in the squad is ignored. The last one to go raises
    // OnSquadLost.
    void OnCharacterDied(CharacterBehavior& character);
    // Characters cleared, and the bodies of fallen ones still lying there; modifiers emptied,
    // default gun, node at the origin; raises Cleared.
    void Clear();
    // A default character joins; with the invulnerability given to Init, everyone in the squad
    // is immortal for its duration (characters joining meanwhile are not).
    void Revive(CharacterType characterType);

    void RegisterFireRateModifier(const StatModifier& modifier);
    void RegisterDamageModifier(const StatModifier& modifier);
    void RegisterRangeModifier(const StatModifier& modifier);
    // Health gates and boosters: each character in turn, dying ones leaving at once.
    void AddHealth(const StatModifier& modifier);
    // Heal drops: each character, capped at its maximum.
    void AddHealth(float value);
    // The count becomes the operation applied to it, rounded half to even, within 1 and the
    // number of slots: new default humanoids join, or the last ones die.
    void AddCharactersBooster(OperationType operation, float value);
    // Bullet range, damage and fire rate of one character, in that order.
    void RecalculateStatsForCharacter(CharacterBehavior& character);

    // The target detector's first-target and no-more-targets handlers.
    void StartShooting();
    void StopShooting();

    using ClearedListener = SimpleCallback::Listener;
    // On the instance; 0 (nothing subscribed) without one.
    static SimpleCallback::ListenerId SubscribeToOnCleared(ClearedListener listener);
    static void UnsubscribeFromOnCleared(SimpleCallback::ListenerId id);

    PlayerStats& GetPlayerStats() { return playerStats_; }
    const PlayerStats& GetPlayerStats() const { return playerStats_; }
    float GetCurrentSideShift() const { return currentSideShift_; }
    float GetAimingPositionOffsetX() const { return aimingPositionOffsetX_; }
    CharacterType GetCharacterType() const { return characterType_; }
    const std::string& GetGunId() const { return gunId_; }
    bool IsShooting() const { return isShooting_; }
    bool IsMovingForward() const { return isMovingForward_; }
    bool ShouldMoveSideways() const { return shouldMoveSideways_; }
    // The figure StandIdle put up; null once play started (or none was).
    CharacterBehavior* GetStandingFigure() const { return standing_.Get(); }
    // Characters that still exist, in slot order.
    std::vector<CharacterBehavior*> GetCharacters() const;
    // The same list without a copy, as handles (a destroyed member reads empty), for per-frame readers.
    const std::vector<Ref<CharacterBehavior>>& GetCharacterRefs() const { return characters_; }
    size_t GetCharactersCount() const { return characters_.size(); }
    // The formation slots (authored ones first).
    std::vector<GameObject*> GetCharacterPositions() const;
    const std::vector<StatModifier>& GetDamageModifiers() const { return damageModifiers_; }
    const std::vector<StatModifier>& GetFireRateModifiers() const { return fireRateModifiers_; }
    const std::vector<StatModifier>& GetRangeModifiers() const { return rangeModifiers_; }
    SimpleCallback& Cleared() { return cleared_; }
    // Raised when the last character of the squad died (not when Clear empties it).
    SimpleCallback& OnSquadLost() { return squadLost_; }
    TargetDetector* GetTargetDetector() const { return targetDetector_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameObject* SlotFor(size_t index);
    void RecalculateAimingPositionOffset();
    void ScheduleAimingOffset(float delay);
    void ClearDetector();
    template <class Fn>
    void ForEachCharacter(Fn&& fn);

    PlayerStats playerStats_;
    Ref<TargetDetector> targetDetector_;
    std::vector<Ref<GameObject>> characterPositions_;
    float currentSideShift_ = 0.0f;
    float aimingPositionOffsetX_ = 0.0f;
    std::vector<Ref<CharacterBehavior>> characters_;
    Ref<CharacterBehavior> standing_;
    // Members that died and may still lie dying; the squad clears them with itself.
    std::vector<Ref<CharacterBehavior>> fallen_;
    std::vector<StatModifier> damageModifiers_;
    std::vector<StatModifier> rangeModifiers_;
    std::vector<StatModifier> fireRateModifiers_;
    CharacterType characterType_ = CharacterType::Humanoid;
    std::string gunId_;
    bool isShooting_ = false;
    bool isMovingForward_ = false;
    bool shouldMoveSideways_ = false;
    FloatToggle invulnerabilityAfterRevive_;
    SimpleCallback cleared_;
    SimpleCallback squadLost_;
};

}  // namespace Lumora
