/*
 * Tracks current and maximum health and tells an optional bar when to show, hide or redraw.
 * Initialise sets both values and hands the bar this object to read from; Subtract, Add and
 * Restore then change the current value and push the result to the bar. Update passes the frame
 * on, since the bar has no ticks of its own.
 */
#include "game/squad/HealthBehavior.h"

#include "game/squad/HealthbarBehaviour.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void HealthBehavior::Describe(FieldBuilder<HealthBehavior>& fields) {
    fields.Field("healthbar", &HealthBehavior::healthbar_)
        .Field("showOnChange", &HealthBehavior::showOnChange_)
        .Field("hideOnFull", &HealthBehavior::hideOnFull_);
}

void HealthBehavior::Initialise(float maxHealth) {
    currentHealth_ = maxHealth;
    maxHealth_ = maxHealth;
    if (HealthbarBehaviour* bar = healthbar_.Get()) bar->Initialise(GetGameObject(), *this, false);
}

void HealthBehavior::Subtract(float value) {
    currentHealth_ -= value;
    // A hit of 12 on 10 health gives -2, stored as 0. The early return leaves the fill as last
    // drawn while the bar fades.
    if (currentHealth_ <= 0.0f) {
        currentHealth_ = 0.0f;
        DisableBar();
        return;
    }
    HealthbarBehaviour* bar = healthbar_.Get();
    if (bar && showOnChange_ && bar->IsDisabled()) bar->EnableBar();
    Redraw();
}

void HealthBehavior::Add(float value) {
    currentHealth_ += value;
    if (currentHealth_ > maxHealth_) {
        currentHealth_ = maxHealth_;
        if (hideOnFull_) DisableBar();
    }
    Redraw();
}

void HealthBehavior::SetHealth(float value) {
    if (currentHealth_ > value) {
        Subtract(currentHealth_ - value);
    } else {
        // An equal value lands here as Add(0), which only redraws.
        Add(value - currentHealth_);
    }
}

void HealthBehavior::Restore() {
    currentHealth_ = maxHealth_;
    if (hideOnFull_) DisableBar();
    Redraw();
}

void HealthBehavior::Update() {
    if (HealthbarBehaviour* bar = healthbar_.Get()) bar->Tick();
}

void HealthBehavior::DisableBar() {
    if (HealthbarBehaviour* bar = healthbar_.Get()) bar->DisableBar();
}

void HealthBehavior::Redraw() {
    if (HealthbarBehaviour* bar = healthbar_.Get()) bar->RedrawHealth();
}

}  // namespace Lumora
