/*
 * Checks what gates do when they are shot, run through, cleared and reused, and how their panels
 * show it. Tests of values and rewards put a gate far down the road and call GetHit, Apply or
 * Clear themselves; tests of collisions put it half a unit ahead of the first character and let
 * time run. A taken gate applies its effect at once and then shrinks before it returns to its
 * pool, so the final state is checked only after a wait. Label and ShowsPositive read the visible
 * panel, which ties the shown text and side to the gate's inner value.
 */
#include "GatesFixture.h"

#include "core/particles/ParticlesController.h"
#include "game/records/HorizontalGroup.h"
#include "game/squad/GunBehavior.h"
#include "game/track/NumericalGateBehavior.h"
#include "game/track/SpecificGateBehavior.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Lumora::Testing {
namespace {

class GateTest : public GatesFixture {
protected:
    static std::string Label(const NumericalGateBehavior& gate) {
        return gate.GetGameObject().FindChild("Visuals/Panel/Value")->GetComponent<Text>()->GetText();
    }
    // Both sides are checked, so a panel that shows Positive and Negative together, or neither,
    // does not count as positive.
    static bool ShowsPositive(const NumericalGateBehavior& gate) {
        return gate.GetGameObject().FindChild("Visuals/Panel/Positive")->IsActiveSelf() &&
               !gate.GetGameObject().FindChild("Visuals/Panel/Negative")->IsActiveSelf();
    }
    // A gate far ahead of the squad, so that only the test's calls reach it.
    NumericalGateBehavior* FarGate(const nlohmann::json& record) {
        // Works on a copy, where the id and position set below replace any the caller gave.
        // Callers therefore list only the fields their test is about.
        nlohmann::json gate = record;
        gate["id"] = "gate_numerical";
        gate["position"] = {0, 0, 500};
        return SpawnGate<NumericalGateBehavior>(LoadRecords(nlohmann::json::array({gate})).GetGatesData()[0]);
    }
};

TEST_F(GateTest, ShotGatesCountTowardsTheBetterSideAndFlip) {
    // A hit moves the value by step times the gun modifier: Plus 1 with step 1 and modifier 2 goes
    // 1, 3, 5. Minus and Divide count down until they flip, Plus and Multiply count up. The last
    // case passes through 1.75, shown as X1.8 because 17.5 tenths round to the even 18.
    struct Case {
        const char* operation;
        float value;
        float step;
        float gunModifier;
        std::vector<std::string> labels;  // after init, then after each hit
    } cases[] = {
        // The third hit reaches 0 and flips to Plus with the step as its value.
        {"Minus", 3, 1, 1, {"-3", "-2", "-1", "+1", "+2"}},
        // 0.5 is below 1: Multiply with the step, raised to 1.
        {"Divide", 2, 0.5f, 1, {"/2", "/1.5", "/1", "X1", "X1.5"}},
        // A stronger gun moves the value faster.
        {"Plus", 1, 1, 2, {"+1", "+3", "+5"}},
        {"Multiply", 1.5f, 0.25f, 1, {"X1.5", "X1.8", "X2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        NumericalGateBehavior* gate = FarGate({{"gateType", "Damage"}, {"operationType", c.operation},
                                               {"numericalValue", c.value}, {"updateOnHit", true}, {"step", c.step}});
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(Label(*gate), c.labels[0]);
        // labels[0] is the state before any hit, so the number of labels less one is the number of
        // hits fired.
        for (size_t i = 1; i < c.labels.size(); ++i) {
            // The 5 passed first has no part in the result: Minus 3 with step 1 goes to 2, so only
            // the step and the gun modifier count.
            gate->GetHit(5.0f, Vec3(0, 1, 500), c.gunModifier);
            EXPECT_EQ(Label(*gate), c.labels[i]) << "hit " << i;
        }
        // Runs after the last hit, so for the Minus and Divide cases it checks the panel on the
        // far side of the flip.
        EXPECT_EQ(ShowsPositive(*gate), gate->IsPositive());
        gate->Clear();
    }
}

// Minus 0 turns into Plus 0, and a factor below 1 becomes exactly 1 with Multiply, whether it came
// as Divide or Multiply. Minus 2 is the counter-check that an ordinary value is left alone.
TEST_F(GateTest, InitNormalisesValuesThatCannotBeShown) {
    struct Case {
        const char* operation;
        float value;
        const char* label;
        OperationType operationAfter;
    } cases[] = {
        {"Minus", 0, "+0", OperationType::Plus},
        {"Divide", 0.5f, "X1", OperationType::Multiply},
        {"Multiply", 0.5f, "X1", OperationType::Multiply},
        {"Minus", 2, "-2", OperationType::Minus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.value));
        NumericalGateBehavior* gate =
            FarGate({{"gateType", "FireRate"}, {"operationType", c.operation}, {"numericalValue", c.value}});
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(Label(*gate), c.label);
        EXPECT_EQ(gate->GetCurrentOperation(), c.operationAfter);
        // Comparing with Minus alone is enough because the one Divide case ends as Multiply. A new
        // case that stays Divide would need this condition extended.
        EXPECT_EQ(ShowsPositive(*gate), c.operationAfter != OperationType::Minus);
        gate->Clear();
    }
}

TEST_F(GateTest, ValuesShowOneDecimalRoundedHalfToEven) {
    // 1.25 is a true tie, 12.5 tenths, and goes down to the even 12, while 1.35 goes to 14 tenths.
    // 12.05 counts as 120.5 tenths, goes to 120 and loses its decimal, as whole results print
    // without one. A negative value keeps its sign.
    const std::pair<float, const char*> cases[] = {{1.25f, "1.2"}, {1.35f, "1.4"}, {2.0f, "2"}, {1.5f, "1.5"},
                                                   {0.04f, "0"}, {12.05f, "12"}, {-0.5f, "-0.5"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(NumericalGateBehavior::FormatOneDecimal(value), text) << value;
}

TEST_F(GateTest, GateNotUpdatingOnHitKeepsItsValueButStillFlinches) {
    NumericalGateBehavior* gate = FarGate({{"gateType", "Damage"}, {"operationType", "Minus"}, {"numericalValue", 2},
                                           {"updateOnHit", false}, {"step", 1}});
    ASSERT_NE(gate, nullptr);
    const size_t hitSounds = SoundCount("object_hit");
    const size_t particles = ParticlesController::GetInstance()->ActiveCaseCount();
    // The record carries a step of 1, so a gate that ignored updateOnHit would show "-1" after
    // this hit.
    gate->GetHit(1.0f, Vec3(0, 1, 500), 1.0f);
    EXPECT_EQ(Label(*gate), "-2");
    EXPECT_EQ(ParticlesController::GetInstance()->ActiveCaseCount(), particles + 1) << "the Gate Hit particle";
    EXPECT_TRUE(gate->IsBouncing());
    EXPECT_EQ(SoundCount("object_hit"), hitSounds + 1);
    // A hit during the bounce adds no second one; the panel is back at scale 1 after it.
    gate->GetHit(1.0f, Vec3(0, 1, 500), 1.0f);
    // Both hits come before any time has passed, so the second one certainly falls within the
    // first one's bounce.
    Seconds(0.2f);
    EXPECT_FALSE(gate->IsBouncing());
    // An exact comparison: the bounce has to end on scale 1 itself, as a small remainder would
    // fail here.
    EXPECT_EQ(gate->GetGameObject().FindChild("Visuals/Panel")->GetTransform().GetLocalScale(), Vec3::One());
}

// If each member that touches the gate applied it, two of them would leave two modifiers and four
// times the damage instead of one and twice.
TEST_F(GateTest, SquadMemberRunningThroughAppliesTheGateOnce) {
    FillTo(3);
    const size_t before = Player().GetDamageModifiers().size();
    // Wide enough for the front characters to enter in the same physics step.
    const LevelData& level = LoadRecords(nlohmann::json::array(
        {{{"id", "gate_numerical"}, {"position", FirstCharacterAt(0.5f)}, {"gateType", "Damage"},
          {"operationType", "Multiply"}, {"numericalValue", 2}}}));
    auto* gate = SpawnGate<NumericalGateBehavior>(level.GetGatesData()[0]);
    ASSERT_NE(gate, nullptr);
    int pickedUp = 0;
    // Counts the event separately from the modifier, so a gate that applied once but announced
    // itself twice would still fail.
    gate->OnPickedUp().AddListener([&](IPickableGameplayElement&) { ++pickedUp; });
    const size_t buffs = SoundCount("buff");
    // Read before the squad reaches the gate, and from the second character, so the doubling has
    // to reach more than the first one.
    const float damageBefore = At(1).GetDamage();
    // Long enough for both the run into the gate and the shrink that follows, since the checks
    // below expect the gate back in its pool.
    Seconds(1.0f);

    ASSERT_EQ(Player().GetDamageModifiers().size(), before + 1);
    EXPECT_EQ(Player().GetDamageModifiers().back().GetOperationType(), OperationType::Multiply);
    EXPECT_FLOAT_EQ(Player().GetDamageModifiers().back().GetModifier(), 2.0f);
    EXPECT_EQ(pickedUp, 1);
    EXPECT_EQ(SoundCount("buff"), buffs + 1);
    EXPECT_FLOAT_EQ(At(1).GetDamage(), 2.0f * damageBefore) << "every character recalculated";
    // Shrunk away and back in its pool, scale and collider restored for the next use.
    EXPECT_FALSE(gate->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(gate->IsInited());
    EXPECT_EQ(gate->GetGameObject().FindChild("Visuals")->GetTransform().GetLocalScale(), Vec3::One());
    EXPECT_TRUE(gate->GetGameObject().GetComponent<Collider>()->IsEnabled());
}

TEST_F(GateTest, MoneyGatesPayTheValueRoundedHalfToEven) {
    // 2.5 and 3.5 are both ties and go to the even neighbour. Rounding halves up would pay 3 for
    // the first.
    const std::pair<float, int32_t> cases[] = {{2.5f, 2}, {3.5f, 4}, {10.0f, 10}};
    for (const auto& [value, paid] : cases) {
        SCOPED_TRACE(value);
        // Read again for each case, because the money paid by the earlier ones stays in the
        // balance.
        const int32_t before = CurrencyController::Get(CurrencyType::Money);
        // The operation is Minus on purpose: a money gate pays its value out whatever the
        // operation says.
        auto* gate = FarGate({{"gateType", "Money"}, {"operationType", "Minus"}, {"numericalValue", value}});
        ASSERT_NE(gate, nullptr);
        gate->Apply(Player());
        EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), before + paid);
    }
}

TEST_F(GateTest, TakingOneGateOfARowDisablesTheOthers) {
    const LevelData& level = LoadRecords(nlohmann::json::array(
        {{{"id", "gate_numerical"}, {"position", FirstCharacterAt(0.5f)}, {"gateType", "Range"},
          {"operationType", "Plus"}, {"numericalValue", 2}},
         {{"id", "gate_numerical"}, {"position", {20, 0, FirstCharacterAt(0.5f)[2]}}, {"gateType", "Range"},
          {"operationType", "Plus"}, {"numericalValue", 5}}}));
    // Both gates have the same z, so they stand in one row, but the second is at x 20, out of the
    // squad's way. Only the row can disable it.
    auto* taken = SpawnGate<NumericalGateBehavior>(level.GetGatesData()[0]);
    auto* other = SpawnGate<NumericalGateBehavior>(level.GetGatesData()[1]);
    ASSERT_TRUE(taken && other);
    // Lives to the end of the test, so the row still exists when the squad takes the first gate.
    HorizontalGroup row(*taken);
    ASSERT_TRUE(row.TryAdd(*other));
    // Only one modifier may be added to this count. The two gates have the same type, so a second
    // one taken would show up in the same list.
    const size_t before = Player().GetRangeModifiers().size();
    Seconds(0.5f);
    EXPECT_EQ(Player().GetRangeModifiers().size(), before + 1);
    EXPECT_FALSE(other->CanBePickedUp());
    EXPECT_TRUE(other->GetGameObject().IsActiveSelf()) << "the other gate stays on the road";
    // Even when the squad reaches it later, it does nothing.
    other->OnTriggerEnter(*At(0).GetGameObject().GetComponent<Collider>());
    EXPECT_EQ(Player().GetRangeModifiers().size(), before + 1);
}

TEST_F(GateTest, NegativeGateShrinksWithoutItsParticleAndPlaysDebuffOnlyBelowZero) {
    auto* gate = FarGate({{"gateType", "FireRate"}, {"operationType", "Minus"}, {"numericalValue", 1}});
    ASSERT_NE(gate, nullptr);
    const size_t buffs = SoundCount("buff");
    // The particle and the collider are checked straight after this call, with no time passed. The
    // collider has to go off at once, or another member could touch the gate while it shrinks.
    gate->Apply(Player());
    EXPECT_FALSE(gate->GetGameObject().FindChild("Pick Up")->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_FALSE(gate->GetGameObject().GetComponent<Collider>()->IsEnabled());
    // The sound follows the value's sign, not the operation: a Minus 1 gate still sounds "buff".
    EXPECT_EQ(SoundCount("buff"), buffs + 1);
    EXPECT_EQ(Player().GetFireRateModifiers().back().GetOperationType(), OperationType::Minus);
    Seconds(0.5f);
    EXPECT_FALSE(gate->IsInited());
}

TEST_F(GateTest, ClearedDuringItsShrinkAndReusedTheGateIsNotClearedByTheOldShrink) {
    auto* gate = FarGate({{"gateType", "Damage"}, {"operationType", "Plus"}, {"numericalValue", 1}});
    ASSERT_NE(gate, nullptr);
    // Fetched while the gate is still in use, so the second Init does not depend on what a cleared
    // gate returns.
    const GateLevelData* record = gate->GetData();
    gate->Apply(Player());
    gate->Clear();  // the level ends mid-shrink
    // Reactivated by hand rather than drawn from the pool, which makes sure that the reused gate
    // is the very one whose shrink was cut short.
    gate->GetGameObject().SetActive(true);
    gate->Init(record);
    // Longer than the 0.5 s within which the test above sees a shrink finish. A shrink left over
    // from the first use would have ended by now and cleared the gate.
    Seconds(0.6f);
    EXPECT_TRUE(gate->IsInited());
    EXPECT_TRUE(gate->GetGameObject().IsActiveSelf());
    EXPECT_EQ(gate->GetGameObject().FindChild("Visuals")->GetTransform().GetLocalScale(), Vec3::One());
}

TEST_F(GateTest, SpecificGatesGiveCharactersOrAGun) {
    const LevelData& level = LoadRecords(nlohmann::json::array({
        {{"id", "gate_specific"}, {"position", {0, 0, 500}}, {"gateType", "GiveCharacter"},
         {"explicitId", "humanoid_soldier"}, {"charactersAmount", 0}},
        {{"id", "gate_specific"}, {"position", {0, 0, 510}}, {"gateType", "GiveCharacter"},
         {"explicitId", "humanoid_sniper"}, {"charactersAmount", 2}},
        {{"id", "gate_specific"}, {"position", {0, 0, 520}}, {"gateType", "GiveWeapon"}, {"explicitId", "shotgun"}},
    }));
    // The squad starts with one character, so the counts below run 1, then 2 after the gate with
    // amount 0, then 4 after the gate with amount 2.
    auto* none = SpawnGate<SpecificGateBehavior>(level.GetGatesData()[0]);
    auto* two = SpawnGate<SpecificGateBehavior>(level.GetGatesData()[1]);
    auto* gun = SpawnGate<SpecificGateBehavior>(level.GetGatesData()[2]);
    ASSERT_TRUE(none && two && gun);
    auto text = [](GateBehavior* gate, const char* path) {
        return gate->GetGameObject().FindChild(path)->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text(two, "Visuals/Panel/Amount"), "x2");
    // A weapon gate has no amount to show, so the label has to be empty rather than "x0" or "x1".
    EXPECT_EQ(text(gun, "Visuals/Panel/Amount"), "");
    EXPECT_EQ(text(gun, "Visuals/Panel/Name"), "霰弹枪");  // "Shotgun" in the player's language

    none->Apply(Player());
    EXPECT_EQ(Player().GetCharactersCount(), 2u) << "an amount of 0 still gives one";
    two->Apply(Player());
    EXPECT_EQ(Player().GetCharactersCount(), 4u);
    gun->Apply(Player());
    EXPECT_EQ(Player().GetGunId(), "shotgun");
}

// A gate shows what it gives as a copy of the record's look: meshes only, nothing that could be
// hit, trigger or join the squad; a pooled gate used again shows its new record's look alone.
TEST_F(GateTest, SpecificGatesShowALookAlikeOfWhatTheyGive) {
    const LevelData& level = LoadRecords(nlohmann::json::array({
        {{"id", "gate_specific"}, {"position", {0, 0, 500}}, {"gateType", "GiveCharacter"}, {"explicitId", "generic_robot"}},
        {{"id", "gate_specific"}, {"position", {0, 0, 500}}, {"gateType", "GiveWeapon"}, {"explicitId", "shotgun"}},
    }));
    auto* gate = SpawnGate<SpecificGateBehavior>(level.GetGatesData()[0]);
    ASSERT_NE(gate, nullptr);
    // Held as a Ref so that the test can see below whether this look was destroyed when the gate
    // was reused.
    Ref<GameObject> robot(gate->GetPreview());
    ASSERT_TRUE(robot.Get());
    // Walks the whole tree with its own stack, the root included, and counts the objects for which
    // the given test holds. Order does not matter for a count.
    auto countIn = [](GameObject& root, auto has) {
        int count = 0;
        std::vector<GameObject*> stack{&root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            count += has(*o) ? 1 : 0;
            for (GameObject* child : o->GetChildren()) stack.push_back(child);
        }
        return count;
    };
    const auto meshes = [](GameObject& o) { return o.GetComponent<MeshRenderer>() != nullptr; };
    // Any one of these parts on any object of the copy is enough to fail the checks for zero
    // below.
    const auto behaviour = [](GameObject& o) {
        return o.GetComponent<CharacterBehavior>() || o.GetComponent<Collider>() || o.GetComponent<Text>() ||
               o.GetComponent<ParticleSystem>();
    };
    // Guards the next check: an empty copy would also have no behaviours and would pass it without
    // showing anything.
    EXPECT_GT(countIn(*robot.Get(), meshes), 5);
    EXPECT_EQ(countIn(*robot.Get(), behaviour), 0);
    EXPECT_NE(robot.Get()->FindChild("Character Robot/Turret/Eye"), nullptr);

    const size_t squad = Player().GetCharactersCount();
    // Cleared and initialised directly, so the same gate object changes from a character record to
    // a weapon record.
    gate->Clear();
    gate->Init(&level.GetGatesData()[1]);
    // Runs a frame before looking at the old preview, so its destruction need not be complete
    // inside Clear or Init.
    Frames(1);
    EXPECT_FALSE(robot.Get()) << "the old look is gone";
    ASSERT_NE(gate->GetPreview(), nullptr);
    EXPECT_NE(gate->GetPreview()->FindChild("Gun Shotgun/Barrel"), nullptr);
    EXPECT_EQ(countIn(*gate->GetPreview(), behaviour), 0);
    EXPECT_EQ(Player().GetCharactersCount(), squad);
}

TEST_F(GateTest, RecordOfAnotherKindIsRefused) {
    const LevelData& level = LoadRecords(nlohmann::json::array(), nlohmann::json::array(),
                                         R"([{ "id": "obstacle_crate", "position": [0, 0, 500], "health": 5 }])"_json);
    // Drawn from the pool by hand, since SpawnGate takes only gate records and could not be given
    // an obstacle's.
    GateBehavior* gate = Skins().GetGate("gate_numerical");
    ASSERT_NE(gate, nullptr);
    LogCapture capture;
    gate->Init(&level.GetObstaclesData()[0]);
    EXPECT_TRUE(capture.Contains("You are trying to init GateBehavior with the wrong data!"));
    // A refused record leaves the gate as if Init had not been called: not initialised and with no
    // data.
    EXPECT_FALSE(gate->IsInited());
    EXPECT_EQ(gate->GetData(), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
