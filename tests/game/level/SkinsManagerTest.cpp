/*
 * Checks how the skins manager picks default characters and guns and lends out level objects by
 * id. The fixture edits the shipped catalogue, loads it and initialises the manager from the
 * result, so a test changes just the records it is about. Lookups that fail are expected to return
 * null and log a message, which the tests read through a log capture. Several tests rely on the
 * order and ids of the shipped records.
 */
#include "LevelTestWorld.h"

#include "game/level/SkinsManager.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/track/GateBehavior.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using json = nlohmann::json;

// Members are destroyed in reverse order, so the manager goes first, then the database it was
// initialised from, then the world. Keep the declarations in this order.
class SkinsManagerTest : public ::testing::Test {
protected:
    // The shipped catalogue after `change`, with the skins manager initialised from it.
    SkinsManager& Init(const std::function<void(json&)>& change = [](json&) {}) {
        // The level list is emptied because LoadDatabase gets no level texts here, and each
        // shipped name would be reported as unreadable. The test's own change runs afterwards, so
        // it could still add levels.
        LevelsDatabaseLoad load = content_.LoadDatabase(EditedShippedCatalogue([&](json& j) {
            j["levels"] = json::array();
            change(j);
        }));
        // The database moves into the fixture before Init, as tests compare record pointers with
        // it long after the load result is gone.
        database_ = std::move(load.database);
        skins_.Init(*database_);
        return skins_;
    }

    LevelTestWorld content_;
    std::unique_ptr<LevelsDatabase> database_;
    SkinsManager skins_;
};

TEST_F(SkinsManagerTest, FirstDefaultCharacterOfATypeWinsAndTheSecondIsReportedOnce) {
    LogCapture capture;
    Init([](json& j) { j["charactersData"][1]["isDefault"] = true; });  // a second Humanoid default
    // Counting to exactly one rules out a repeated report, which a plain Contains would let
    // through.
    EXPECT_EQ(capture.Count("There are multiple default characters of type 'Humanoid' in the Level Database"), 1u);

    CharacterBehavior* character = skins_.GetDefaultCharacter(CharacterType::Humanoid);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetData()->GetId(), "humanoid_soldier");
    EXPECT_EQ(skins_.GetDefaultGunId(), "pistol");
}

TEST_F(SkinsManagerTest, MissingDefaultsAreReportedAndLookupsGiveNothing) {
    LogCapture capture;
    // Gun 0 is the one shipped default, so clearing its flag leaves no default gun at all.
    Init([](json& j) {
        j["gunsData"][0]["isDefault"] = false;
        j["charactersData"][2]["isDefault"] = false;  // no Generic default
    });
    EXPECT_TRUE(capture.Contains("There is no default gun in the Level Database"));
    EXPECT_EQ(skins_.GetDefaultGunId(), "");
    EXPECT_EQ(skins_.GetDefaultCharacter(CharacterType::Generic), nullptr);
    EXPECT_TRUE(capture.Contains("There are no default character of type 'Generic in the LevelsDatabase'"));
}

TEST_F(SkinsManagerTest, PoolsPerIdLendFreeInstancesFirst) {
    LogCapture capture;
    Init([](json& j) { j["gatesData"][1]["templateObject"] = ""; });  // gate_specific gets no pool

    GateBehavior* first = skins_.GetGate("gate_numerical");
    GateBehavior* second = skins_.GetGate("gate_numerical");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The name is built from the template name, an underscore, the id, and " e" with a counter
    // that starts at 0.
    EXPECT_EQ(first->GetGameObject().GetName(), "Gate Numerical_gate_numerical e0");
    EXPECT_EQ(second->GetGameObject().GetName(), "Gate Numerical_gate_numerical e1");
    EXPECT_TRUE(first->GetGameObject().IsActiveSelf());
    first->GetGameObject().SetActive(false);  // given back
    // Being inactive is what marks an instance as free: the pool lends the first gate again
    // instead of making a third.
    EXPECT_EQ(skins_.GetGate("gate_numerical"), first);

    // A known id whose record has no template is reported just like an unknown id.
    EXPECT_EQ(skins_.GetGate("gate_specific"), nullptr);
    EXPECT_TRUE(capture.Contains("Gate with id gate_specific is not found."));
    // The getters return different pointer types, so each is wrapped in a function that gives a
    // bool. This also delays the call until the loop, right before its message is checked.
    struct Lookup {
        std::function<bool()> take;  // true when something was handed out
        const char* error;
    } unknown[] = {
        {[&] { return skins_.GetBooster("x") != nullptr; }, "Booster with id x is not found."},
        {[&] { return skins_.GetObstacle("x") != nullptr; }, "Obstacle with id x is not found."},
        {[&] { return skins_.GetEnvironment("x") != nullptr; }, "Environment with id x is not found."},
        {[&] { return skins_.GetFinish("x") != nullptr; }, "Finish with id x is not found."},
        {[&] { return skins_.GetEnemy("x") != nullptr; }, "Enemy with id x is not found."},
        {[&] { return skins_.GetRoad("x") != nullptr; }, "Road with id x is not found."},
        {[&] { return skins_.GetGun("x") != nullptr; }, "Gun with id x is not found."},
        {[&] { return skins_.GetCharacter("x") != nullptr; }, "Character with id x is not found."},
    };
    for (const Lookup& lookup : unknown) {
        EXPECT_FALSE(lookup.take()) << lookup.error;
        EXPECT_TRUE(capture.Contains(lookup.error)) << lookup.error;
    }
}

TEST_F(SkinsManagerTest, CharactersAreNewEachTimeAndGunsCarryTheirRecord) {
    Init();
    CharacterBehavior* a = skins_.GetCharacter("humanoid_sniper");
    CharacterBehavior* b = skins_.GetCharacter("humanoid_sniper");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The same pointer, not an equal copy: a character refers to the record inside the database.
    EXPECT_EQ(a->GetData(), database_->GetCharacterData("humanoid_sniper"));

    GunBehavior* rifle = skins_.GetGun("rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->GetData(), database_->GetGunData("rifle"));
}

TEST_F(SkinsManagerTest, UnloadDestroysEveryPoolAndItsInstances) {
    Init();
    // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle after
    // Unload.
    Ref<GateBehavior> gate(skins_.GetGate("gate_numerical"));
    ASSERT_TRUE(gate);
    skins_.Unload();
    // No frame is stepped in between, so the instance must be gone as soon as Unload returns.
    EXPECT_FALSE(gate);
    LogCapture capture;
    EXPECT_EQ(skins_.GetGate("gate_numerical"), nullptr);
    EXPECT_TRUE(capture.Contains("Gate with id gate_numerical is not found."));
    // Unload clears the pools but keeps the default gun id found by Init.
    EXPECT_EQ(skins_.GetDefaultGunId(), "pistol");
}

}  // namespace
}  // namespace Lumora
