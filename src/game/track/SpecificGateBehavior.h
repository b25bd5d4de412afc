#pragma once

#include "game/track/GateBehavior.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Lumora {

class Template;

// A gate that hands the squad a gun (GiveWeapon) or characters (GiveCharacter: charactersAmount
// of them, at least one) of the record's explicit id, shown by its preview, name and amount.
// The preview is a still copy of the gun's or character's look (BuildModelPreview), previewSize
// units tall or wide, standing on previewHolder; the icon image, where authored, gets the
// record's preview sprite as well.
//
// Authored: the base fields, iconImage, amountText, displayNameText, previewHolder (each may be
// absent), previewSize.
class SpecificGateBehavior : public GateBehavior {
public:
    static void Describe(FieldBuilder<SpecificGateBehavior>& fields);

    void Apply(PlayerBehavior& player) override;

    // The preview now standing in the gate (null: none).
    GameObject* GetPreview() const { return preview_.Get(); }

protected:
    void OnInit(const GateLevelData& data) override;

private:
    Ref<Image> iconImage_;
    Ref<Text> amountText_;
    Ref<Text> displayNameText_;
    Ref<GameObject> previewHolder_;
    float previewSize_ = 1.2f;
    Ref<GameObject> preview_;

    void ShowPreview(const Template* source);
};

}  // namespace Lumora
