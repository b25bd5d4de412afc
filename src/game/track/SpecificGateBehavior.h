#pragma once

#include "game/track/GateBehavior.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Lumora {

// A gate that hands the squad a gun (GiveWeapon) or characters (GiveCharacter: charactersAmount
// of them, at least one) of the record's explicit id, shown by its preview, name and amount.
//
// Authored: the base fields, iconImage, amountText, displayNameText (each may be absent).
class SpecificGateBehavior : public GateBehavior {
public:
    static void Describe(FieldBuilder<SpecificGateBehavior>& fields);

    void Apply(PlayerBehavior& player) override;

protected:
    void OnInit(const GateLevelData& data) override;

private:
    Ref<Image> iconImage_;
    Ref<Text> amountText_;
    Ref<Text> displayNameText_;
};

}  // namespace Lumora
