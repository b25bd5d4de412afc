/*
 * Runs the squad as an ordered list in which a member's index is also its formation slot. Init
 * registers the squad for its engine, StartLevel hooks up the target detector, lays down the base
 * stat modifiers and adds the first character, and Clear empties the lists for the next attempt.
 * Modifiers, the gun id and the moving and shooting flags live on the squad, so AddCharacter can
 * bring a later joiner to the same state. A death arrives through OnCharacterDied, which closes
 * the gap in the list and keeps the body in fallen_.
 */
#include "game/squad/PlayerBehavior.h"

#include "core/tween/Tween.h"
#include "game/records/ContentData.h"
#include "game/squad/BoosterHelper.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/ISkinsProvider.h"
#include "game/squad/TargetDetector.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumora {
namespace {

// The squad of one engine.
struct SquadState {
    // Held as a Ref, so Instance answers null once the squad is gone.
    Ref<PlayerBehavior> instance;
};

std::string DefaultGunId() {
    ISkinsProvider* skins = ISkinsProvider::Current();
    return skins ? skins->GetDefaultGunId() : std::string();
}

CharacterBehavior* DefaultCharacter(CharacterType type) {
    ISkinsProvider* skins = ISkinsProvider::Current();
    return skins ? skins->GetDefaultCharacter(type) : nullptr;
}

bool IsGunLocked(const CharacterBehavior& character) {
    // A character without a catalogue record counts as unlocked.
    const CharacterData* data = character.GetData();
    return data && data->IsGunLocked();
}

}  // namespace

PlayerBehavior* PlayerBehavior::Instance() { return Engine::CurrentService<SquadState>().instance.Get(); }

void PlayerBehavior::Describe(FieldBuilder<PlayerBehavior>& fields) {
    fields.Field("playerStats", &PlayerBehavior::playerStats_)
        .Field("targetDetector", &PlayerBehavior::targetDetector_)
        .Field("characterPositions", &PlayerBehavior::characterPositions_);
}

// The copy still lists members that leave during the pass, so fn also runs on those as long as
// they exist.
template <class Fn>
void PlayerBehavior::ForEachCharacter(Fn&& fn) {
    // A copy: a character may leave the squad (die) while it is being changed.
    const std::vector<Ref<CharacterBehavior>> characters = characters_;
    for (const Ref<CharacterBehavior>& ref : characters) {
        if (CharacterBehavior* character = ref.Get()) fn(*character);
    }
}

void PlayerBehavior::Awake() {
    // The detector's object stays off until StartLevel switches it on.
    if (TargetDetector* detector = targetDetector_.Get()) detector->GetGameObject().SetActive(false);
}

void PlayerBehavior::ClearDetector() {
    TargetDetector* detector = targetDetector_.Get();
    if (!detector) return;
    detector->Clear();
    detector->GetGameObject().SetActive(false);
}

void PlayerBehavior::Init(const FloatToggle& invulnerabilityAfterRevive) {
    // SubscribeToOnCleared and UnsubscribeFromOnCleared go through Instance, so they have no
    // effect on this squad before this line has run.
    Engine::CurrentService<SquadState>().instance = Ref<PlayerBehavior>(this);
    invulnerabilityAfterRevive_ = invulnerabilityAfterRevive;
    playerStats_.Init();
    gunId_ = DefaultGunId();
}

void PlayerBehavior::StartLevel(CharacterType characterType) {
    characterType_ = characterType;
    if (TargetDetector* detector = targetDetector_.Get()) {
        // The listeners are added before the detector is switched on, so a target found while it
        // starts is not missed. They hold a Ref and do nothing once the squad is gone.
        Ref<PlayerBehavior> self(this);
        detector->OnFirstTargetDetected.AddListener([self] {
            if (PlayerBehavior* player = self.Get()) player->StartShooting();
        });
        detector->OnNoMoreTargetsDetected.AddListener([self] {
            if (PlayerBehavior* player = self.Get()) player->StopShooting();
        });
        detector->GetGameObject().SetActive(true);
        detector->Init();
    }
    // The base stats enter the lists as Plus modifiers. They must be there before AddCharacter,
    // which calculates the new member's stats from these lists.
    damageModifiers_.push_back(StatModifier::Plus(playerStats_.Damage()));
    fireRateModifiers_.push_back(StatModifier::Plus(playerStats_.FireRate()));
    rangeModifiers_.push_back(StatModifier::Plus(playerStats_.BulletRange()));
    AddCharacter(DefaultCharacter(characterType));
}

void PlayerBehavior::StandIdle(CharacterType characterType) {
    // With members or an idle figure already present nothing is added, since the figure would take
    // slot 0 a second time.
    if (!characters_.empty() || standing_.Get()) return;
    CharacterBehavior* character = DefaultCharacter(characterType);
    if (!character) return;
    // A figure only: not a member, so nothing on the road (drops, hits, boosters) reaches it.
    character->GetGameObject().SetParent(GetGameObject().GetParent(), true);
    character->Init(this, SlotFor(0), playerStats_.Health());
    character->DisableCollider();
    character->DisableMovingAnimation();
    if (!IsGunLocked(*character)) character->ReinitGun();
    standing_ = Ref<CharacterBehavior>(character);
}

void PlayerBehavior::SetInitialPosition(float z) {
    Vec3 position = GetTransform().GetPosition();
    position.z = z;
    GetTransform().SetPosition(position);
}

CharacterBehavior* PlayerBehavior::GetFirstCharacter() const {
    // After the first member's death this is the former last one, which OnCharacterDied moves to
    // index 0.
    return characters_.empty() ? nullptr : characters_.front().Get();
}

// Drops slots whose node is gone, then adds new ones behind the last until the index exists. With
// 2 slots and index 3 it creates slots 2 and 3, one and two kSlotSpacing behind slot 1 along local
// z. With no slots at all, the first one sits at the squad node's origin and later ones line up
// behind it.
GameObject* PlayerBehavior::SlotFor(size_t index) {
    std::erase_if(characterPositions_, [](const Ref<GameObject>& slot) { return !slot; });
    while (characterPositions_.size() <= index) {
        GameObject* last = characterPositions_.empty() ? nullptr : characterPositions_.back().Get();
        GameObject* parent = last ? last->GetParent() : &GetGameObject();
        if (!last) Log::Warning("[PlayerBehavior]: the squad has no formation slots; its characters stand on its own node");
        GameObject& slot = GetWorld().CreateObject("Formation Position " + std::to_string(characterPositions_.size()), parent);
        const Vec3 base = last ? last->GetTransform().GetLocalPosition() : Vec3();
        slot.GetTransform().SetLocalPosition(last ? base + Vec3(0.0f, 0.0f, -kSlotSpacing) : base);
        characterPositions_.emplace_back(&slot);
    }
    return characterPositions_[index].Get();
}

void PlayerBehavior::AddCharacter(CharacterBehavior* character) {
    if (!character) return;
    // The list's size is the index the newcomer will get, so the slot is picked before the
    // character is appended.
    GameObject* slot = SlotFor(characters_.size());
    // Out of the booster (or wherever it was made) and beside the squad node rather than under it,
    // so a dying figure left behind does not ride along with the squad.
    character->GetGameObject().SetParent(GetGameObject().GetParent(), true);
    character->Init(this, slot, playerStats_.Health());
    if (isMovingForward_) {
        character->EnableMovingAnimation();
    } else {
        character->DisableMovingAnimation();
    }
    // The gun comes before the stats, as in ChangeGun, so they are applied with the new gun in
    // place.
    if (!IsGunLocked(*character)) character->ReinitGun();
    RecalculateStatsForCharacter(*character);
    if (isShooting_) character->StartShooting();
    characters_.emplace_back(character);
    ScheduleAimingOffset(kAimingDelayAfterJoin);
}

void PlayerBehavior::ChangeGun(const std::string& gunId) {
    // Stored before the loop because ReinitGun is called without an id. Members with a locked gun
    // keep both their gun and their current stats.
    gunId_ = gunId;
    ForEachCharacter([this](CharacterBehavior& character) {
        if (IsGunLocked(character)) return;
        character.ReinitGun();
        RecalculateStatsForCharacter(character);
    });
}

void PlayerBehavior::SetIsMovingForward(bool isMovingForward) {
    // Remembered for AddCharacter, which puts a newcomer into the same running or standing
    // animation.
    isMovingForward_ = isMovingForward;
    ForEachCharacter([isMovingForward](CharacterBehavior& character) {
        if (isMovingForward) {
            character.EnableMovingAnimation();
        } else {
            character.DisableMovingAnimation();
        }
    });
}

void PlayerBehavior::UpdatePosition(const Vec3& position) {
    currentSideShift_ = position.x;
    // The side shift goes to either the node or the characters, never both. For position (2, 0,
    // 30), moving sideways puts the node at (2, 0, 30) and passes a shift of (0, 0, 0); otherwise
    // the node is at (0, 0, 30) and the characters get (2, 0, 0).
    Vec3 shift;
    if (shouldMoveSideways_) {
        GetTransform().SetPosition(position);
        shift = Vec3(0.0f, position.y, 0.0f);
    } else {
        // The node stays on the road's centre line; the characters move sideways.
        GetTransform().SetPosition(Vec3(0.0f, position.y, position.z));
        shift = Vec3(position.x, position.y, 0.0f);
    }
    // Every frame of play: straight over the list (placing a character never changes it), so the
    // step allocates nothing.
    for (const Ref<CharacterBehavior>& ref : characters_) {
        if (CharacterBehavior* character = ref.Get()) character->UpdatePosition(shift);
    }
}

void PlayerBehavior::OnCharacterDied(CharacterBehavior& character) {
    auto it = std::find_if(characters_.begin(), characters_.end(),
                           [&character](const Ref<CharacterBehavior>& ref) { return ref.Get() == &character; });
    // A character not in the list is ignored, so a repeated report changes nothing.
    if (it == characters_.end()) return;
    const size_t index = static_cast<size_t>(it - characters_.begin());
    characters_.erase(it);
    // Bodies that no longer exist are dropped here, so the list does not grow with every death of
    // a long run.
    std::erase_if(fallen_, [](const Ref<CharacterBehavior>& body) { return !body.Get(); });
    fallen_.emplace_back(&character);
    if (characters_.empty()) {
        squadLost_.Invoke();
        return;
    }
    // The last member fills the gap, so only one figure has to move. When B dies in A B C D,
    // erasing leaves A C D; D is then taken from the end and put at index 1, giving A D C, and C
    // keeps slot 2. If the last member died, the index equals the new size and there is no gap.
    if (index == characters_.size()) return;
    Ref<CharacterBehavior> last = characters_.back();
    characters_.pop_back();
    characters_.insert(characters_.begin() + static_cast<std::ptrdiff_t>(index), last);
    if (CharacterBehavior* moved = last.Get()) moved->ChangeFormationPosition(SlotFor(index));
    ScheduleAimingOffset(kAimingDelayAfterSlide);
}

void PlayerBehavior::Clear() {
    // The node and detector are touched only while this component and its object still exist; the
    // lists below are emptied either way.
    if (!IsDestroyed() && !GetGameObject().IsDestroyed()) {
        GetTransform().SetPosition(Vec3());
        ClearDetector();
    }
    if (CharacterBehavior* standing = standing_.Get()) standing->Clear();
    standing_.Reset();
    if (!characters_.empty()) {
        // The list is emptied before the members are cleared, so one that reports back to the
        // squad meanwhile is no longer found and the loop is not disturbed.
        const std::vector<Ref<CharacterBehavior>> characters = std::move(characters_);
        characters_.clear();
        for (const Ref<CharacterBehavior>& ref : characters) {
            if (CharacterBehavior* character = ref.Get()) character->Clear();
        }
    }
    // A body of the last attempt must not lie on the next one's road.
    const std::vector<Ref<CharacterBehavior>> fallen = std::move(fallen_);
    fallen_.clear();
    for (const Ref<CharacterBehavior>& body : fallen) {
        if (CharacterBehavior* character = body.Get()) character->Clear();
    }
    isShooting_ = false;
    damageModifiers_.clear();
    rangeModifiers_.clear();
    fireRateModifiers_.clear();
    gunId_ = DefaultGunId();
    // Raised last, so listeners see the squad already empty and back on the default gun.
    cleared_.Invoke();
}

void PlayerBehavior::OnDestroy() {
    // Only the references are dropped: unlike Clear, this neither clears the characters nor raises
    // cleared_.
    standing_.Reset();
    characters_.clear();
    fallen_.clear();
    isShooting_ = false;
    ClearDetector();
    damageModifiers_.clear();
    rangeModifiers_.clear();
    fireRateModifiers_.clear();
}

void PlayerBehavior::Revive(CharacterType characterType) {
    AddCharacter(DefaultCharacter(characterType));
    if (!invulnerabilityAfterRevive_.enabled) return;
    // The whole squad is protected, not just the revived member. When the time is up, immortality
    // is taken from whoever is in the squad then.
    ForEachCharacter([](CharacterBehavior& character) { character.MakeImmortal(); });
    Ref<PlayerBehavior> self(this);
    Tween::DelayedCall(invulnerabilityAfterRevive_.value, [self] {
        if (PlayerBehavior* player = self.Get()) {
            player->ForEachCharacter([](CharacterBehavior& character) { character.RemoveImmortality(); });
        }
    });
}

void PlayerBehavior::RegisterFireRateModifier(const StatModifier& modifier) {
    // The modifier is kept, not just applied: each recalculation gets the whole list, and a
    // character who joins later is given the same one.
    fireRateModifiers_.push_back(modifier);
    ForEachCharacter([this](CharacterBehavior& c) { c.RecalculateFireRate(fireRateModifiers_, playerStats_.MinFireRate()); });
}

void PlayerBehavior::RegisterDamageModifier(const StatModifier& modifier) {
    damageModifiers_.push_back(modifier);
    ForEachCharacter([this](CharacterBehavior& c) { c.RecalculateDamage(damageModifiers_, playerStats_.MinDamage()); });
}

void PlayerBehavior::RegisterRangeModifier(const StatModifier& modifier) {
    rangeModifiers_.push_back(modifier);
    ForEachCharacter([this](CharacterBehavior& c) { c.RecalculateBulletRange(rangeModifiers_, playerStats_.MinRange()); });
}

void PlayerBehavior::AddHealth(const StatModifier& modifier) {
    // By index over the live list: a character that dies leaves at once and the last one takes its
    // index, so the moved character is skipped by this pass, as the squad has always played.
    for (size_t i = 0; i < characters_.size(); ++i) {
        if (CharacterBehavior* character = characters_[i].Get()) character->AddHealth(modifier);
    }
}

void PlayerBehavior::AddHealth(float value) {
    // Unlike the StatModifier overload, this goes over a copy, so a death during the pass does not
    // cause another member to be skipped.
    ForEachCharacter([value](CharacterBehavior& character) { character.AddHealth(value); });
}

void PlayerBehavior::AddCharactersBooster(OperationType operation, float value) {
    const size_t count = characters_.size();
    const float applied = BoosterHelper::ApplyBoosterToValue(operation, static_cast<float>(count), value);
    // Halves go to the even neighbour (the default rounding mode); NaN (0 / 0) keeps the count.
    const float rounded = std::isnan(applied) ? static_cast<float>(count) : std::nearbyint(applied);
    // At least 1, because std::clamp needs an upper bound that is not below its lower bound of 1.
    const float slots = static_cast<float>(std::max<size_t>(characterPositions_.size(), 1));
    // The booster can neither wipe out the squad nor outgrow the formation. With 5 slots, a result
    // of 2.5 rounds to 2, 0 becomes 1 and 8 becomes 5.
    const size_t target = static_cast<size_t>(std::clamp(rounded, 1.0f, slots));
    if (target == count) return;
    if (target > count) {
        for (size_t i = count; i < target; ++i) AddCharacter(DefaultCharacter(CharacterType::Humanoid));
        return;
    }
    // Going from 5 to 3 takes two passes, each on the last member. Its death removes it from the
    // end of the list, so nobody changes slot; an entry whose character is gone is simply popped.
    for (size_t i = target; i < count && !characters_.empty(); ++i) {
        if (CharacterBehavior* last = characters_.back().Get()) {
            last->Die();
        } else {
            characters_.pop_back();
        }
    }
}

void PlayerBehavior::RecalculateStatsForCharacter(CharacterBehavior& character) {
    character.RecalculateBulletRange(rangeModifiers_, playerStats_.MinRange());
    character.RecalculateDamage(damageModifiers_, playerStats_.MinDamage());
    character.RecalculateFireRate(fireRateModifiers_, playerStats_.MinFireRate());
}

void PlayerBehavior::StartShooting() {
    // Also read by AddCharacter, so a member joining in mid-fire starts shooting at once.
    isShooting_ = true;
    ForEachCharacter([](CharacterBehavior& character) { character.StartShooting(); });
}

void PlayerBehavior::StopShooting() {
    isShooting_ = false;
    ForEachCharacter([](CharacterBehavior& character) { character.StopShooting(); });
}

void PlayerBehavior::RecalculateAimingPositionOffset() {
    float minX = std::numeric_limits<float>::max();
    // lowest() rather than min(), which for a float is the smallest positive value and would give
    // a wrong maximum when all x are negative.
    float maxX = std::numeric_limits<float>::lowest();
    bool any = false;
    for (const Ref<CharacterBehavior>& ref : characters_) {
        CharacterBehavior* character = ref.Get();
        if (!character) continue;
        const float x = character->GetTransform().GetPosition().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        any = true;
    }
    // With nobody to measure, the previous offset stays.
    if (!any) return;
    // The middle between the outermost members, not their average, relative to the squad's side
    // shift. Members at x 1, 1.5 and 3 with a shift of 1.5 give 1 + 2 * 0.5 - 1.5 = 0.5.
    aimingPositionOffsetX_ = minX + (maxX - minX) * 0.5f - currentSideShift_;
}

// The offset is measured from where the members stand when the delay ends, not at the moment the
// squad changed. Overlapping calls do no harm, since each one measures afresh.
void PlayerBehavior::ScheduleAimingOffset(float delay) {
    Ref<PlayerBehavior> self(this);
    Tween::DelayedCall(delay, [self] {
        if (PlayerBehavior* player = self.Get()) player->RecalculateAimingPositionOffset();
    });
}

SimpleCallback::ListenerId PlayerBehavior::SubscribeToOnCleared(ClearedListener listener) {
    PlayerBehavior* player = Instance();
    // An id of 0 means there was no squad to subscribe to, and the listener is dropped.
    return player ? player->cleared_.AddListener(std::move(listener)) : 0;
}

void PlayerBehavior::UnsubscribeFromOnCleared(SimpleCallback::ListenerId id) {
    if (PlayerBehavior* player = Instance()) player->cleared_.RemoveListener(id);
}

// Entries whose character is gone are left out, so an index in the result need not match the
// formation slot.
std::vector<CharacterBehavior*> PlayerBehavior::GetCharacters() const {
    std::vector<CharacterBehavior*> alive;
    for (const Ref<CharacterBehavior>& ref : characters_) {
        if (CharacterBehavior* character = ref.Get()) alive.push_back(character);
    }
    return alive;
}

std::vector<GameObject*> PlayerBehavior::GetCharacterPositions() const {
    std::vector<GameObject*> slots;
    for (const Ref<GameObject>& ref : characterPositions_) {
        if (GameObject* slot = ref.Get()) slots.push_back(slot);
    }
    return slots;
}

}  // namespace Lumora
