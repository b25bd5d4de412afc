#include "ContentCheck.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace Lumora {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A copy of the shipped content folder in which a case breaks one thing.
class ContentCopy {
public:
    ContentCopy() { fs::copy("content", folder_, fs::copy_options::recursive); }

    const fs::path& Folder() const { return folder_.Path(); }
    std::string File(const std::string& relative) const { return (folder_ / relative).generic_string(); }

    void Edit(const std::string& relative, const std::function<void(json&)>& change) const {
        std::ifstream in(folder_ / relative);
        json document = json::parse(in, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << relative;
        change(document);
        Write(relative, document.dump(2));
    }
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(folder_ / relative) << text; }
    void Remove(const std::string& relative) const { fs::remove(folder_ / relative); }

private:
    Testing::ScratchFolder folder_{"content"};
};

bool HasError(const std::vector<ContentError>& errors, const std::string& line) {
    for (const ContentError& e : errors) {
        if (e.ToString() == line) return true;
    }
    return false;
}

std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& e : errors) text += "\n  " + e.ToString();
    return text;
}

// How many obstacles of the shipped levels have this id.
size_t PlacementsOf(const std::string& obstacleId) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator("content/levels")) {
        if (entry.path().filename() == "LevelsDatabase.json" || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        json level = json::parse(in, nullptr, false);
        if (level.is_discarded() || !level.contains("obstaclesData")) continue;
        for (const json& obstacle : level["obstaclesData"]) count += obstacle.value("id", "") == obstacleId ? 1 : 0;
    }
    return count;
}

TEST(ContentValidationTest, ShippedContentHasNoProblems) {
    LogCapture capture;
    std::vector<ContentError> errors = CheckContentFolder("content");
    EXPECT_TRUE(errors.empty()) << Describe(errors);
}

TEST(ContentValidationTest, EachPlantedFaultIsNamedByFileAndRecord) {
    const std::string catalogue = "levels/LevelsDatabase.json";
    struct Case {
        const char* name;
        std::function<void(const ContentCopy&)> plant;
        std::string file;      // relative to the copy
        std::string expected;  // "<pointer>: <message>"
        size_t count;          // new problems in all, so that one fault does not drown in others
    } cases[] = {
        {"missing road list", [](const ContentCopy& c) { c.Edit("levels/level_02.json", [](json& j) { j.erase("roadsData"); }); },
         "levels/level_02.json", "/roadsData: a level needs at least one road", 1},
        {"unknown content id",
         [](const ContentCopy& c) { c.Edit("levels/level_01.json", [](json& j) { j["obstaclesData"][2]["id"] = "obstacle_wall"; }); },
         "levels/level_01.json", "/obstaclesData/2/id: no obstacle with id \"obstacle_wall\" in the catalogue", 1},
        {"two default guns", [&](const ContentCopy& c) { c.Edit(catalogue, [](json& j) { j["gunsData"][2]["isDefault"] = true; }); },
         catalogue, "/gunsData/2/isDefault: a second default gun (the first is /gunsData/0)", 1},
        {"unknown camera id",
         [](const ContentCopy& c) { c.Edit("levels/level_03.json", [](json& j) { j["cameraDataId"] = "drone_camera"; }); },
         "levels/level_03.json", "/cameraDataId: no camera data with id \"drone_camera\"", 1},
        {"duplicate id", [&](const ContentCopy& c) { c.Edit(catalogue, [](json& j) { j["obstaclesData"][1]["id"] = "obstacle_crate"; }); },
         catalogue, "/obstaclesData/1/id: id \"obstacle_crate\" is already used by /obstaclesData/0",
         // and one more for every placement of the barrel, whose id is now gone
         1 + PlacementsOf("obstacle_barrel")},
        {"template without the kind's component",
         [&](const ContentCopy& c) { c.Edit(catalogue, [](json& j) { j["enemiesData"][0]["templateObject"] = "Road Straight"; }); },
         catalogue, "/enemiesData/0/templateObject: template \"Road Straight\" has no EnemyBehavior on its root", 1},
        {"gate of a numerical type on a specific template",
         [](const ContentCopy& c) { c.Edit("levels/level_01.json", [](json& j) { j["gatesData"][0]["id"] = "gate_specific"; }); },
         "levels/level_01.json",
         "/gatesData/0/id: type Damage needs a NumericalGateBehavior but \"gate_specific\" uses template \"Gate Specific\"", 1},
        {"unknown gun of a weapon booster",
         [](const ContentCopy& c) { c.Edit("levels/level_01.json", [](json& j) { j["boostersData"][1]["explicitId"] = "bazooka"; }); },
         "levels/level_01.json", "/boostersData/1/explicitId: no gun with id \"bazooka\" in the catalogue", 1},
        {"no default for a character type a level uses",
         [&](const ContentCopy& c) { c.Edit(catalogue, [](json& j) { j["charactersData"][2]["isDefault"] = false; }); }, catalogue,
         "", 1},
        {"no levels", [&](const ContentCopy& c) { c.Edit(catalogue, [](json& j) { j["levels"] = json::array(); }); },
         catalogue, "/levels: at least one level is required", 1},
        {"no bonus stage", [&](const ContentCopy& c) { c.Edit(catalogue, [](json& j) { j["bonusStages"] = json::array(); }); },
         catalogue, "/bonusStages: at least one bonus stage is required", 1},
        {"a movement mode running backwards",
         [](const ContentCopy& c) {
             c.Edit("movement/MovementModeDatabase.json", [](json& j) { j["movementModes"][0]["forwardSpeed"]["value"] = -1; });
         },
         "movement/MovementModeDatabase.json", "/movementModes/0/forwardSpeed/value: a speed must not be negative, got -1", 1},
    };
    // Problems of the unbroken copy (none, unless the shipped content itself is at fault, which
    // the test above reports) are not counted against a case.
    size_t baseline = 0;
    {
        ContentCopy copy;
        LogCapture capture;
        baseline = CheckContentFolder(copy.Folder()).size();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy copy;
        c.plant(copy);
        std::string expected = copy.File(c.file) + ": " + c.expected;
        if (c.expected.empty()) {
            // The message names the level file that needs the missing default.
            expected = copy.File(c.file) + ": /charactersData: no default character of type Generic, which " +
                       copy.File("levels/level_02.json") + " uses";
        }
        LogCapture capture;
        std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
        EXPECT_TRUE(HasError(errors, expected)) << "expected " << expected << Describe(errors);
        EXPECT_TRUE(capture.Contains(expected));
        EXPECT_EQ(errors.size(), baseline + c.count) << Describe(errors);
    }
}

// The node named `name` anywhere in a template tree.
json* FindNode(json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (json& child : node["children"]) {
        if (json* found = FindNode(child, name)) return found;
    }
    return nullptr;
}

// Raises or lowers the gun holder of the template `name` in a templates file.
void SetGunHolderHeight(const ContentCopy& copy, const std::string& file, const std::string& name, double y) {
    copy.Edit(file, [&](json& templates) {
        for (json& root : templates) {
            if (root.value("name", "") != name) continue;
            json* holder = FindNode(root, "Gun Holder");
            ASSERT_NE(holder, nullptr) << name;
            (*holder)["position"][1] = y;
        }
    });
}

// Bullets fly level: a gun held above or below what stands in front of it never hits it.
TEST(ContentValidationTest, AShooterWhoseBulletsFlyOverOrUnderATargetIsNamed) {
    const std::string characters = "templates/level/characters.json";
    const std::string enemies = "templates/level/enemies.json";
    struct Case {
        const char* name;
        std::function<void(const ContentCopy&)> plant;
        std::string file;    // relative to the copy
        std::string prefix;  // "<pointer>: <message>" begins so
        size_t count;        // new problems: one per shooter and gun
    } cases[] = {
        {"the soldier's gun at chest height, as it once was",
         [&](const ContentCopy& c) { SetGunHolderHeight(c, characters, "Character Soldier", 1.1); }, "levels/LevelsDatabase.json",
         "/charactersData/0: the bullets of \"Character Soldier\" with gun \"pistol\" fly level at 1.12: over \"Obstacle Crate\" "
         "(0.00 to 1.00 high), over \"Obstacle Barrel\" (0.00 to 1.00 high), over \"Bonus Stage Stripes/Obstacles/Crate Left\"",
         3},  // pistol, rifle, shotgun
        {"the sniper's gun in the road",
         [&](const ContentCopy& c) { SetGunHolderHeight(c, characters, "Character Sniper", -0.5); }, "levels/LevelsDatabase.json",
         "/charactersData/1: the bullets of \"Character Sniper\" with gun \"rifle\" fly level at -0.48: under \"Obstacle Crate\"",
         1},  // its locked rifle only
        {"an enemy that shoots over every head",
         [&](const ContentCopy& c) { SetGunHolderHeight(c, enemies, "Enemy Soldier", 2.0); }, "levels/level_01.json",
         "/enemiesData/0: the bullets of \"Enemy Soldier\" with gun \"pistol\" fly level at 2.02: over \"Character Soldier\" "
         "(0.00 to 1.80 high), over \"Character Sniper\" (0.00 to 1.80 high), over \"Character Robot\" (0.00 to 1.20 high); "
         "move its gun holder or the targets",
         3},  // each of its guns, on the first level that hands it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy copy;
        c.plant(copy);
        const std::string prefix = copy.File(c.file) + ": " + c.prefix;
        LogCapture capture;
        std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
        const bool found = std::any_of(errors.begin(), errors.end(),
                                       [&](const ContentError& e) { return e.ToString().rfind(prefix, 0) == 0; });
        EXPECT_TRUE(found) << "expected " << prefix << Describe(errors);
        EXPECT_EQ(errors.size(), c.count) << Describe(errors);
    }
}

// A bonus stage's obstacle gets its health from nothing but its own ObstacleIniter.
TEST(ContentValidationTest, ABonusStageObstacleThatNeverInitialisesIsNamed) {
    const std::string stages = "templates/level/bonus-stages.json";
    struct Case {
        const char* name;
        std::function<void(const ContentCopy&)> plant;
        std::string expected;  // "<pointer>: <message>" in the bonus stages' file
    } cases[] = {
        {"the level's crate, which has no ObstacleIniter",
         [&](const ContentCopy& c) {
             c.Edit(stages, [](json& j) { j[0]["children"][2]["children"][0]["template"] = "Obstacle Crate"; });
         },
         "/0/children/2/children/0: obstacle \"Crate Left\" is never initialised: its object needs an ObstacleIniter "
         "(place a template that has one)"},
        {"an ObstacleIniter left at health 0",
         [](const ContentCopy& c) {
             c.Edit("templates/level/obstacles.json", [](json& j) {
                 for (json& component : j[3]["components"]) {
                     if (component["type"] == "ObstacleIniter") component.erase("health");
                 }
             });
         },
         "/1/children/1/children/0: obstacle \"Barrel\" would stand with health 0: its ObstacleIniter needs a health above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy copy;
        c.plant(copy);
        const std::string expected = copy.File(stages) + ": " + c.expected;
        LogCapture capture;
        std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
        EXPECT_TRUE(HasError(errors, expected)) << "expected " << expected << Describe(errors);
        EXPECT_EQ(errors.size(), 1u) << Describe(errors);
    }
}

// The game pays a money gate's value whatever its operation; an author who wrote Minus is warned,
// and the content still passes.
TEST(ContentValidationTest, AMoneyGateWithASubtractingOperationIsAWarning) {
    for (const char* operation : {"Minus", "Divide"}) {
        SCOPED_TRACE(operation);
        ContentCopy copy;
        copy.Edit("levels/level_04.json", [&](json& level) {
            for (json& gate : level["gatesData"]) {
                if (gate["gateType"] == "Money") gate["operationType"] = operation;
            }
        });
        LogCapture capture;
        std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
        EXPECT_TRUE(errors.empty()) << Describe(errors);
        EXPECT_TRUE(capture.Contains(copy.File("levels/level_04.json") +
                                     ": /gatesData/4: a money gate pays its value whatever its operation: this " +
                                     operation + " gate shows its sign but adds the money; author it as Plus"));
    }
    // And no shipped level has one.
    LogCapture capture;
    CheckContentFolder("content");
    EXPECT_FALSE(capture.ContainsSubstring("a money gate pays its value whatever its operation"));
}

// The sideways mode's road never moves, so a road that begins in front of the camera shows its end
// under the squad for the whole level: a warning, and no shipped level has it.
TEST(ContentValidationTest, ARoadThatBeginsInViewIsAWarning) {
    ContentCopy copy;
    copy.Edit("levels/level_03.json", [](json& level) { level["roadsData"].erase(0); });
    LogCapture capture;
    std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    EXPECT_TRUE(capture.Contains(copy.File("levels/level_03.json") +
                                 ": /roadsData: the road starts at z 0, in front of the camera (z -11): its end shows "
                                 "under the squad; lay a piece that reaches back to z -11"));

    LogCapture shipped;
    CheckContentFolder("content");
    EXPECT_FALSE(shipped.ContainsSubstring("in front of the camera"));
}

// Files that cannot be read at all are reported and the rest is still checked.
TEST(ContentValidationTest, BrokenFilesAreReportedWithoutStoppingTheCheck) {
    {
        ContentCopy copy;
        copy.Write("levels/level_01.json", "{ \"note\": \"cut short\", ");
        LogCapture capture;
        std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
        ASSERT_EQ(errors.size(), 1u) << Describe(errors);
        EXPECT_EQ(errors[0].file, copy.File("levels/level_01.json"));
        EXPECT_EQ(errors[0].ToString().rfind(copy.File("levels/level_01.json") + ": /: malformed JSON: ", 0), 0u);
    }
    {
        ContentCopy copy;
        copy.Write("levels/LevelsDatabase.json", "{ \"levels\": [");
        LogCapture capture;
        std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
        // Only the reading problem: an unreadable catalogue is not also "missing" its records.
        ASSERT_EQ(errors.size(), 1u) << Describe(errors);
        EXPECT_EQ(errors[0].file, copy.File("levels/LevelsDatabase.json"));
    }
    {
        // Without the gate templates every gate record points at nothing.
        ContentCopy copy;
        copy.Remove("templates/level/gates.json");
        LogCapture capture;
        std::vector<ContentError> errors = CheckContentFolder(copy.Folder());
        EXPECT_TRUE(HasError(errors, copy.File("levels/LevelsDatabase.json") +
                                         ": /gatesData/0/templateObject: unknown template \"Gate Numerical\""))
            << Describe(errors);
    }
}

}  // namespace
}  // namespace Lumora
