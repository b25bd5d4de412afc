#include "Coverage.h"
#include "ToolContent.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora {
namespace {

// The two fixture levels: a money and a damage gate on one, barrels on the other, both classic
// with the humanoid squad.
TEST(CoverageTest, CountsTheLevelsThatUseEachKindAndListsTheUnused) {
    TinyContent content({"balance_easy", "balance_steer"});
    ToolContent tool(content.Folder());
    ASSERT_TRUE(tool.Ok());
    const std::vector<CoverageEntry> entries = ContentCoverage(tool.Catalogue());
    auto levels = [&entries](const std::string& group, const std::string& kind) {
        for (const CoverageEntry& entry : entries) {
            if (entry.group == group && entry.kind == kind) return entry.levels;
        }
        return -1;  // not offered at all
    };
    struct Case {
        const char* group;
        const char* kind;
        int levels;
    };
    const Case cases[] = {
        {"element", "gate_numerical", 1},
        {"element", "obstacle_barrel", 1},
        {"element", "obstacle_crate", 0},
        {"element", "finish_line", 2},
        {"element", "road_straight", 2},
        {"element", "enemy_brute", 0},
        {"gate", "Money", 1},
        {"gate", "Damage", 1},
        {"gate", "GiveCharacter", 0},
        {"booster", "Range", 0},
        {"movement", "Classic", 2},
        {"movement", "Sideways", 0},
        {"squad", "Humanoid", 2},
        {"squad", "Generic", 0},
        // The catalogue's turn: the first level gets the first stage, the second the second.
        {"bonus stage", "Bonus Stage Stripes", 1},
        {"bonus stage", "Bonus Stage Ramp", 1},
        {"character", "humanoid_soldier", 2},
        {"character", "generic_robot", 0},
        {"gun", "pistol", 2},
        {"gun", "rifle", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(levels(c.group, c.kind), c.levels) << c.group << " " << c.kind;
}

}  // namespace
}  // namespace Lumora
