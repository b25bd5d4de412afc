#include "ContentCheck.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    ContentCopy() {
        std::string pattern = (fs::temp_directory_path() / "lumora-content-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        fs::copy("content", folder_, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    const fs::path& Folder() const { return folder_; }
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
    fs::path folder_;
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
