/*
 * Shows a character or a gun on the booster and gives it to the squad when the booster is applied.
 * OnInit obtains the figure from the current ISkinsProvider and parents it to the booster; Apply
 * hands over the character or changes the squad's gun; Clear disposes of whatever is still held.
 * The two Refs mark that ownership: a set Ref means the booster must still give the object back,
 * so each is reset as the object leaves.
 */
#include "game/track/ExplicitBoosterBehavior.h"

#include "core/pool/PoolManager.h"
#include "core/strings/StringTable.h"
#include "game/records/ContentData.h"
#include "game/records/LevelElementData.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/ISkinsProvider.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/math/Quat.h"

#include <string>

namespace Lumora {

void ExplicitBoosterBehavior::Describe(FieldBuilder<ExplicitBoosterBehavior>& fields) { DescribeExplicit(fields); }

CharacterBehavior* ExplicitBoosterBehavior::GetBoosterCharacter() const { return boosterCharacter_.Get(); }
GunBehavior* ExplicitBoosterBehavior::GetBoostedGun() const { return boostedGun_.Get(); }

void ExplicitBoosterBehavior::SetLabels(const std::string& displayName, const std::string& amount) {
    // Either text may be absent, in which case its label is skipped.
    if (Text* text = displayNameText_.Get()) text->SetText(displayName);
    if (Text* text = amountText_.Get()) text->SetText(amount);
}

void ExplicitBoosterBehavior::SetBoostedGun(GunBehavior* gun) { boostedGun_ = Ref<GunBehavior>(gun); }

void ExplicitBoosterBehavior::OnInit(const BoosterLevelData& data) {
    BoosterBehavior::OnInit(data);
    ISkinsProvider* skins = ISkinsProvider::Current();
    // Without a provider, or without a figure for the id below, the booster stays placed but shows
    // nothing.
    if (!skins) return;
    const Vec3 above = GetTransform().GetPosition() + Vec3(0.0f, 1.0f, 0.0f);
    if (data.GetBoosterType() == BoosterType::GiveCharacter) {
        CharacterBehavior* character = skins->GetCharacter(data.GetExplicitId());
        if (!character) return;
        boosterCharacter_ = Ref<CharacterBehavior>(character);
        GameObject& object = character->GetGameObject();
        object.SetParent(&GetGameObject(), false);
        character->GetTransform().SetPosition(above);
        // Facing the squad.
        character->GetTransform().SetRotation(GetTransform().GetRotation() * Quat::FromEuler(Vec3(0.0f, 180.0f, 0.0f)));
        // The figure's own collider is off while it is on display; Apply and Clear both turn it on
        // again.
        character->DisableCollider();
        character->DisableMovingAnimation();
        character->DisableHealthbar();
        SetColliderEnabled(true);
        const CharacterData* record = character->GetData();
        // An amount of 3 reads "x3", though Apply adds just the one figure.
        SetLabels(record ? Strings::Name(record->GetDisplayName()) : std::string(), "x" + std::to_string(data.GetCharactersAmount()));
    } else if (data.GetBoosterType() == BoosterType::GiveWeapon) {
        GunBehavior* gun = skins->GetGun(data.GetExplicitId());
        if (!gun) return;
        SetBoostedGun(gun);
        gun->GetTransform().SetPosition(above);
        gun->GetGameObject().SetParent(&GetGameObject(), true);
        const GunData* record = gun->GetGunData();
        SetLabels(record ? Strings::Name(record->GetDisplayName()) : std::string(), "");
    }
}

void ExplicitBoosterBehavior::ReleaseGun() {
    GunBehavior* gun = boostedGun_.Get();
    // Forgotten before anything else, so a second call, such as Clear after Apply, finds no gun
    // and does nothing.
    boostedGun_.Reset();
    if (!gun) return;
    // Back to its pool, out of this booster's tree.
    gun->GetGameObject().SetActive(false);
    gun->GetGameObject().SetParent(PoolManager::DefaultContainer(), false);
}

void ExplicitBoosterBehavior::Apply(PlayerBehavior& player) {
    const BoosterLevelData* data = GetBoosterData();
    if (data && data->GetBoosterType() == BoosterType::GiveCharacter) {
        if (CharacterBehavior* character = boosterCharacter_.Get()) {
            // Reset before the hand-over: Clear runs later on this booster and clears any
            // character still referenced, which would take the new member away from the squad.
            boosterCharacter_.Reset();
            player.AddCharacter(character);
            character->EnableCollider();
            character->GetTransform().SetLocalRotation(Quat());
            character->GetGameObject().SetParent(PoolManager::DefaultContainer(), true);
        }
    } else if (data) {
        // The squad gets its gun by id; the one on display is only a model and goes back to its
        // pool.
        player.ChangeGun(data->GetExplicitId());
        ReleaseGun();
    }
    SetColliderEnabled(false);
}

void ExplicitBoosterBehavior::Clear() {
    // Checked here as well, because the early return in the base Clear would not stop the rest of
    // this method.
    if (!IsInited()) return;
    BoosterBehavior::Clear();
    if (CharacterBehavior* character = boosterCharacter_.Get()) {
        boosterCharacter_.Reset();
        character->EnableCollider();
        character->GetTransform().SetLocalRotation(Quat());
        // Not pooled: left here it would pile up, one per use of this booster.
        character->Clear();
    }
    ReleaseGun();
}

}  // namespace Lumora
