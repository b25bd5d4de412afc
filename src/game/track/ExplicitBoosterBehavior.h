#pragma once

#include "game/track/BoosterBehavior.h"
#include "platform/ui/Text.h"

namespace Lumora {

class CharacterBehavior;
class GunBehavior;

// A booster that gives a character (GiveCharacter: the figure standing on it joins the squad;
// one, whatever charactersAmount says) or a gun (GiveWeapon: the squad changes to it).
//
// Authored: the base fields, amountText (may be absent), displayNameText.
class ExplicitBoosterBehavior : public BoosterBehavior {
public:
    static void Describe(FieldBuilder<ExplicitBoosterBehavior>& fields);

    void Apply(PlayerBehavior& player) override;
    // Also gives back what it still shows: the character is destroyed (characters are made new
    // for each use), the gun returns to its pool.
    void Clear() override;

    CharacterBehavior* GetBoosterCharacter() const;
    GunBehavior* GetBoostedGun() const;

    template <class B>
    static void DescribeExplicit(B& fields) {
        DescribeBase(fields);
        fields.Field("amountText", &ExplicitBoosterBehavior::amountText_)
            .Field("displayNameText", &ExplicitBoosterBehavior::displayNameText_);
    }

protected:
    void OnInit(const BoosterLevelData& data) override;
    void SetLabels(const std::string& displayName, const std::string& amount);
    void SetBoostedGun(GunBehavior* gun);
    void ReleaseGun();

private:
    Ref<Text> amountText_;
    Ref<Text> displayNameText_;
    Ref<CharacterBehavior> boosterCharacter_;
    Ref<GunBehavior> boostedGun_;
};

}  // namespace Lumora
