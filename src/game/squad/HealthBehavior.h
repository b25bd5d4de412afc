#pragma once

#include "game/squad/IHealth.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class HealthbarBehaviour;
template <class T>
class FieldBuilder;

// Hit points of a character or an enemy, shown by an optional health bar. The health never
// goes above the maximum or below 0. With ShowOnChange the bar fades in at the first hit that
// leaves health; with HideOnFull it fades out when the health is back at the maximum (a heal
// that ends exactly at the maximum keeps a shown bar shown).
//
// Authored: healthbar (HealthbarBehaviour), showOnChange, hideOnFull.
class HealthBehavior : public Component, public IHealth {
public:
    static void Describe(FieldBuilder<HealthBehavior>& fields);

    float GetCurrentHealth() const override { return currentHealth_; }
    float GetMaxHealth() const override { return maxHealth_; }
    bool IsDepleted() const { return currentHealth_ <= 0.0f; }

    // Full health of `maxHealth`; the bar follows this object, hidden.
    void Initialise(float maxHealth);
    // Down by `value`; at 0 or less it stays 0 and the bar hides.
    void Subtract(float value);
    // Up by `value`, capped at the maximum.
    void Add(float value);
    // Subtracts or adds the difference to reach `value` (so never above the maximum).
    void SetHealth(float value);
    // Back to the maximum.
    void Restore();

    bool GetShowOnChange() const { return showOnChange_; }
    void SetShowOnChange(bool value) { showOnChange_ = value; }
    bool GetHideOnFull() const { return hideOnFull_; }
    void SetHideOnFull(bool value) { hideOnFull_ = value; }
    HealthbarBehaviour* GetHealthbar() const { return healthbar_.Get(); }

protected:
    void Update() override;

private:
    void DisableBar();
    void Redraw();

    Ref<HealthbarBehaviour> healthbar_;
    float currentHealth_ = 0.0f;
    float maxHealth_ = 0.0f;
    bool showOnChange_ = false;
    bool hideOnFull_ = false;
};

}  // namespace Lumora
