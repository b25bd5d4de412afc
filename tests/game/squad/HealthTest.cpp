/*
 * Drives the health of the soldier at index 0 through hits, heals and direct sets, and checks the
 * number, the bar's visibility and its fill. Health carries over from one step to the next, so the
 * order of the calls decides the expected values.
 */
#include "SquadFixture.h"

#include "game/squad/HealthBehavior.h"
#include "game/squad/HealthbarBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// Health and its bar on the shipped soldier template (maximum 10 from the fixture).
class HealthTest : public Testing::SquadFixture {
protected:
    // The bar as the player sees it once its fade has run.
    bool BarShown() {
        // Asking whether the bar is shown also advances the game, by a little more than the fade,
        // so the alpha has settled when it is read.
        Seconds(HealthbarBehaviour::kFadeSeconds + 0.05f);
        HealthbarBehaviour* bar = At(0).GetHealth()->GetHealthbar();
        GameObject* object = bar->GetBarObject();
        return object->IsActiveSelf() && bar->GetCanvasGroup()->GetAlpha() > 0.99f;
    }
};

TEST_F(HealthTest, TheBarFadesInOnAHitAndOutWhenHealedAboveFullOrEmptied) {
    StartSquad();
    HealthBehavior& health = *At(0).GetHealth();
    ASSERT_NE(health.GetHealthbar(), nullptr);
    EXPECT_FALSE(BarShown()) << "a full character shows no bar";

    struct Step {
        const char* name;
        void (HealthBehavior::*op)(float);
        float value, healthAfter;
        bool shownAfter;
    } steps[] = {
        {"a hit that leaves health", &HealthBehavior::Subtract, 4, 6, true},
        {"a heal that ends exactly at the maximum", &HealthBehavior::Add, 4, 10, true},
        {"a heal above the maximum", &HealthBehavior::Add, 1, 10, false},
        {"set above the maximum", &HealthBehavior::SetHealth, 25, 10, false},
        {"set below", &HealthBehavior::SetHealth, 3, 3, true},
        {"a fatal hit", &HealthBehavior::Subtract, 5, 0, false},
    };
    // The steps run 10 - 4 = 6, 6 + 4 = 10, 11 held at 10, 25 held at 10, 3, then -2 held at 0.
    // Reaching 10 exactly leaves the bar up; only going past it hides it.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (health.*step.op)(step.value);
        EXPECT_FLOAT_EQ(health.GetCurrentHealth(), step.healthAfter);
        EXPECT_EQ(BarShown(), step.shownAfter);
    }
    EXPECT_TRUE(health.IsDepleted());
}

TEST_F(HealthTest, TheFillShowsTheFractionAndPlusOnAFullCharacterKeepsTheBarHidden) {
    StartSquad();
    CharacterBehavior& soldier = At(0);
    soldier.AddHealth(StatModifier::Plus(5));
    EXPECT_FLOAT_EQ(soldier.GetCurrentHealth(), 10);
    EXPECT_FALSE(BarShown());

    soldier.TakeDamage(2.5f, Vec3());
    // No frame runs after the damage, so the fill must change within the call: 7.5 / 10 = 0.75.
    EXPECT_FLOAT_EQ(soldier.GetHealth()->GetHealthbar()->GetFillImage()->GetFillAmount(), 0.75f);
    soldier.AddHealth(1.0f);  // a heal drop
    EXPECT_FLOAT_EQ(soldier.GetCurrentHealth(), 8.5f);
    EXPECT_FLOAT_EQ(soldier.GetHealth()->GetHealthbar()->GetFillImage()->GetFillAmount(), 0.85f);
}

}  // namespace
}  // namespace Lumora
