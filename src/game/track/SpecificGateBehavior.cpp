/*
 * Shows what a gate offers and hands it over when the gate is applied. OnInit looks the record's
 * explicit id up in the levels database, reached through the current skins provider, and fills
 * icon, name, amount and model preview. Apply reads the same record again and changes the player's
 * squad. Gate types other than GiveWeapon and GiveCharacter show no preview and give nothing.
 */
#include "game/track/SpecificGateBehavior.h"

#include "core/pool/PoolManager.h"
#include "core/strings/StringTable.h"
#include "game/records/ContentData.h"
#include "game/records/LevelElementData.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/ISkinsProvider.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/render/ModelPreview.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <string>

namespace Lumora {

void SpecificGateBehavior::Describe(FieldBuilder<SpecificGateBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("iconImage", &SpecificGateBehavior::iconImage_)
        .Field("amountText", &SpecificGateBehavior::amountText_)
        .Field("displayNameText", &SpecificGateBehavior::displayNameText_)
        .Field("previewHolder", &SpecificGateBehavior::previewHolder_)
        .Field("previewSize", &SpecificGateBehavior::previewSize_);
}

// Passing null only removes the current preview. The gate keeps at most one, since the old object
// is destroyed before another is built.
void SpecificGateBehavior::ShowPreview(const Template* source) {
    // A pooled gate comes back with another record: the old look goes first.
    if (GameObject* old = preview_.Get()) GetWorld().Destroy(*old);
    preview_.Reset();
    GameObject* holder = previewHolder_.Get();
    const TemplateLibrary* library = PoolManager::GetTemplateLibrary();
    // The preview is optional: without a holder, a source or a template library the gate works on
    // with none.
    if (!holder || !source || !library) return;
    preview_ = Ref<GameObject>(BuildModelPreview(*source, library->GetRegistry(), GetWorld(), *holder, previewSize_));
}

void SpecificGateBehavior::OnInit(const GateLevelData& data) {
    const ISkinsProvider* skins = ISkinsProvider::Current();
    const LevelsDatabase* database = skins ? skins->GetDatabase() : nullptr;
    auto show = [](const Ref<Text>& label, const std::string& text) {
        if (Text* t = label.Get()) t->SetText(text);
    };
    // Cleared before the lookup, so an id missing from the database cannot leave the previous
    // record's model standing.
    ShowPreview(nullptr);
    if (data.GetGateType() == GateType::GiveWeapon) {
        const GunData* gun = database ? database->GetGunData(data.GetExplicitId()) : nullptr;
        if (gun) {
            if (Image* icon = iconImage_.Get()) icon->SetSprite(gun->GetPreviewSprite());
            ShowPreview(gun->GetTemplateObject().Get());
            show(displayNameText_, Strings::Name(gun->GetDisplayName()));
        }
        show(amountText_, "");
    } else if (data.GetGateType() == GateType::GiveCharacter) {
        const CharacterData* character = database ? database->GetCharacterData(data.GetExplicitId()) : nullptr;
        if (character) {
            if (Image* icon = iconImage_.Get()) icon->SetSprite(character->GetPreviewSprite());
            ShowPreview(character->GetTemplateObject().Get());
            show(displayNameText_, Strings::Name(character->GetDisplayName()));
        }
        show(amountText_, "x" + std::to_string(data.GetCharactersAmount()));
    }
}

// The base class runs first; without a record nothing is given and no sound plays.
void SpecificGateBehavior::Apply(PlayerBehavior& player) {
    GateBehavior::Apply(player);
    const GateLevelData* data = GetData();
    if (!data) return;
    if (data->GetGateType() == GateType::GiveCharacter) {
        ISkinsProvider* skins = ISkinsProvider::Current();
        // An amount of 0 or below still gives one character, while 3 gives three, each requested
        // separately from the provider. Without a provider the loop ends at once.
        const int32_t count = std::max(1, data->GetCharactersAmount());
        for (int32_t i = 0; skins && i < count; ++i) player.AddCharacter(skins->GetCharacter(data->GetExplicitId()));
    } else if (data->GetGateType() == GateType::GiveWeapon) {
        player.ChangeGun(data->GetExplicitId());
    }
    PlayGateSound(true);
}

}  // namespace Lumora
