#include "PublisherSceneFixture.h"

#include "platform/log/Log.h"
#include "platform/time/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "publisher/BaoXiang.h"
#include "publisher/RandomNum.h"
#include "publisher/SpinningFace.h"
#include "publisher/ZhuanPan.h"

#include <cmath>
#include <string>
#include <vector>

namespace Lumora {
namespace {

constexpr const char* kScreen = "Lucky Wheel";
constexpr const char* kWheel = "Lucky Wheel/Panel/Wheel";
constexpr const char* kSpin = "Lucky Wheel/Panel/Wheel/抽奖按钮";
constexpr const char* kFace = "Lucky Wheel/Panel/Wheel/wheelVideo";
constexpr const char* kClose = "Lucky Wheel/Panel/Close";
constexpr const char* kChests = "Lucky Wheel/Panel/Chests";
constexpr const char* kFreeChestsVideo = "Lucky Wheel/Panel/Chests/Video";
constexpr const char* kDoors = "Lucky Wheel/Panel/Doors";

// A seed whose first draw of Range(min, maxExclusive) is `wanted`.
uint64_t SeedDrawing(int wanted, int min, int maxExclusive) {
    for (uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.Range(min, maxExclusive) == wanted) return seed;
    }
}

// The shortest way between two angles, in degrees.
float AngleGap(float a, float b) {
    const float gap = std::fmod(std::fabs(a - b), 360.0f);
    return gap > 180.0f ? 360.0f - gap : gap;
}

std::string ChestPath(int chest) { return std::string(kChests) + "/Row/Chest " + std::to_string(chest); }
std::string ChestLabel(int chest) { return ChestPath(chest) + "/Content/Amount"; }
std::string ChestMarker(int chest) { return ChestPath(chest) + "/Content/Video Marker"; }

class LuckyWheelTest : public Testing::PublisherSceneFixture {
protected:
    void OpenWheel() {
        ASSERT_TRUE(Click(kWheelButton));
        ASSERT_TRUE(Shown(kScreen));
    }
    ZhuanPan& Wheel() { return *Find(kWheel)->GetComponent<ZhuanPan>(); }
    bool ChestOpen(int chest) { return BaoXiang::IsOpen(*FindAny(ChestPath(chest))); }
    std::string Text(const std::string& path) { return FindAny(path)->GetComponent<Lumora::Text>()->GetText(); }
    int ChestCoins(int chest) { return std::stoi(Text(ChestLabel(chest)).substr(1)); }
};

TEST_F(LuckyWheelTest, TheMenuButtonOpensTheScreenAndItsCloseButtonShutsIt) {
    Launch();
    EXPECT_FALSE(Shown(kScreen));
    OpenWheel();
    EXPECT_TRUE(Click(kClose));
    EXPECT_FALSE(Shown(kScreen));
    // The menu underneath takes the play button again.
    EXPECT_TRUE(CanClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));
}

// The sector comes from the engine's random source at the click; the wheel comes to rest on it,
// with that sector's label under the pointer, and pays its amount once.
TEST_F(LuckyWheelTest, TheWheelStopsOnTheDrawnSectorAndPaysItOnce) {
    struct Case {
        int sector;
        int target;  // degrees
        int payout;
    } cases[] = {
        {0, 23, 200},
        {3, 158, 100},
        {7, 338, 100},  // just short of a full turn: the angle wraps at 360
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sector " + std::to_string(c.sector));
        Launch();
        OpenWheel();
        const int32_t before = Money();
        GetWorld().GetRandom().Seed(SeedDrawing(c.sector, 0, 8));
        ASSERT_TRUE(Click(kSpin));
        ZhuanPan& wheel = Wheel();
        ASSERT_TRUE(wheel.IsMoving());
        EXPECT_EQ(wheel.GetR0(), c.sector);
        EXPECT_EQ(wheel.GetTargetR(), c.target);

        // A click while it turns draws nothing and changes nothing.
        Random untouched = GetWorld().GetRandom();
        ASSERT_TRUE(Click(kSpin));
        EXPECT_EQ(GetWorld().GetRandom().NextU64(), untouched.NextU64());
        EXPECT_EQ(wheel.GetTargetR(), c.target);

        // Never over before 5 s, whatever angle it passes on the way.
        ASSERT_TRUE(FramesUntil([&] { return wheel.GetCurTime() >= 4.95f; }, 10.0f));
        EXPECT_TRUE(wheel.IsMoving());
        EXPECT_EQ(Money(), before);
        ASSERT_TRUE(FramesUntil([&] { return !wheel.IsMoving(); }, 15.0f));
        EXPECT_GT(wheel.GetCurTime(), ZhuanPan::kSpinSeconds);
        const float angle = wheel.GetRoT()->GetTransform().GetLocalEulerAngles().z;
        EXPECT_LE(AngleGap(angle, static_cast<float>(c.target)), ZhuanPan::kStopWindowDegrees);
        EXPECT_EQ(Money(), before + c.payout);

        // The drawn sector's label is the one nearest the pointer, straight above the centre.
        Frames(1);  // the face catches up after the frame's last turn
        GameObject* face = Find(kFace);
        std::string top;
        float highest = -1e9f;
        for (GameObject* child : face->GetChildren()) {
            if (child->GetName().rfind("Sector ", 0) != 0) continue;
            const float y = child->GetComponent<RectTransform>()->GetAnchoredPosition().y;
            if (y > highest) {
                highest = y;
                top = child->GetName();
            }
        }
        EXPECT_EQ(top, "Sector " + std::to_string(c.sector));
        EXPECT_EQ(Text(std::string(kFace) + "/" + top + "/Amount"), std::to_string(c.payout));

        Seconds(3.0f);
        EXPECT_EQ(Money(), before + c.payout);
        EXPECT_TRUE(Shown(kClose));
    }
}

TEST_F(LuckyWheelTest, TheNumberRingStandsEightLabelsFortyFiveDegreesApart) {
    Launch();
    OpenWheel();
    std::vector<GameObject*> labels;
    for (GameObject* child : Find(kFace)->GetChildren()) {
        if (child->GetName() == "Wheel Number") labels.push_back(child);
    }
    ASSERT_EQ(labels.size(), 8u);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE("label " + std::to_string(i + 1));
        EXPECT_EQ(labels[i]->GetComponentInChildren<Lumora::Text>()->GetText(), std::to_string(i + 1));
        // Clockwise from straight above, on the authored radius, facing out.
        const Vec2 place = labels[i]->GetComponent<RectTransform>()->GetAnchoredPosition();
        const float degrees = static_cast<float>(i) * 45.0f;
        EXPECT_NEAR(place.x, std::sin(degrees * 3.14159265f / 180.0f) * 272.0f, 0.01f);
        EXPECT_NEAR(place.y, std::cos(degrees * 3.14159265f / 180.0f) * 272.0f, 0.01f);
        EXPECT_NEAR(AngleGap(labels[i]->GetTransform().GetEulerAngles().z, -degrees), 0.0f, 0.01f);
    }
}

// With one free chest: the first opens at once and marks the others; the second waits for a
// watched video and opens once however often the host reports it; the "Video" reward gives
// three more free chests.
TEST_F(LuckyWheelTest, FreeChestsOpenAtOnceAndTheRestOnlyAfterAWatchedVideo) {
    Launch();
    GetWorld().GetRandom().Seed(SeedDrawing(1, 1, 4));
    OpenWheel();
    BaoXiang& chests = *Find(kChests)->GetComponent<BaoXiang>();
    ASSERT_EQ(chests.GetR(), 1);
    for (int chest = 1; chest <= 5; ++chest) EXPECT_FALSE(ChestOpen(chest));

    host->ClearCalls();
    ASSERT_TRUE(Click(ChestPath(1)));
    EXPECT_TRUE(ChestOpen(1));
    const int first = ChestCoins(1);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 7);
    EXPECT_EQ(StoredInt("Coin"), first);
    EXPECT_EQ(Money(), 0);  // chest coins are not the game's money
    EXPECT_EQ(host->Count("ShowAD_JL"), 0u);
    EXPECT_FALSE(Shown(ChestMarker(1)));
    for (int chest = 2; chest <= 5; ++chest) EXPECT_TRUE(Shown(ChestMarker(chest)));

    // The second chest asks for a video; skipped, it stays closed and the click still counts.
    ASSERT_TRUE(Click(ChestPath(2)));
    EXPECT_EQ(host->Count("ShowAD_JL"), 1u);
    Frames(5);
    EXPECT_FALSE(ChestOpen(2));
    EXPECT_EQ(chests.GetClickCount(), 2);
    // Watched: it opens, once, however often the host reports that video.
    HostReportsVideo();
    EXPECT_TRUE(ChestOpen(2));
    const int second = ChestCoins(2);
    EXPECT_EQ(StoredInt("Coin"), first + second);
    HostReportsVideo();
    HostReportsVideo();
    EXPECT_EQ(StoredInt("Coin"), first + second);
    EXPECT_FALSE(Shown(ChestMarker(2)));

    // Three free chests for a video: the markers go and three clicks open at once.
    HostRewardsVideos();
    ASSERT_TRUE(Click(kFreeChestsVideo));
    Frames(1);
    EXPECT_EQ(chests.GetR(), BaoXiang::kGrantedFreeChests);
    EXPECT_EQ(chests.GetClickCount(), 0);
    for (int chest = 3; chest <= 5; ++chest) EXPECT_FALSE(Shown(ChestMarker(chest)));
    host->ClearCalls();
    int total = first + second;
    for (int chest = 3; chest <= 5; ++chest) {
        ASSERT_TRUE(Click(ChestPath(chest)));
        EXPECT_TRUE(ChestOpen(chest));
        total += ChestCoins(chest);
    }
    EXPECT_EQ(host->Count("ShowAD_JL"), 0u);
    EXPECT_EQ(StoredInt("Coin"), total);
    // An open chest takes no more clicks.
    Click(ChestPath(3));
    EXPECT_EQ(chests.GetClickCount(), 3);
    EXPECT_EQ(StoredInt("Coin"), total);
}

TEST_F(LuckyWheelTest, TheNumberDoorsShowASignedDigitEveryTenSeconds) {
    Launch();
    OpenWheel();
    GameObject* doors = Find(kDoors);
    ASSERT_NE(doors, nullptr);
    const auto& children = doors->GetChildren();
    ASSERT_EQ(children.size(), 3u);
    for (GameObject* door : children) EXPECT_FALSE(door->IsActiveSelf());  // until the first draw

    auto check = [&] {
        for (GameObject* door : children) {
            SCOPED_TRACE(door->GetName());
            EXPECT_TRUE(door->IsActiveSelf());
            const float x = door->GetComponent<RectTransform>()->GetAnchoredPosition().x;
            EXPECT_GE(x, RandomNum::kLeastX);
            EXPECT_LE(x, RandomNum::kMostX);
            const std::string value = door->FindChild("Door/Bonus Text/Value")->GetComponent<Lumora::Text>()->GetText();
            ASSERT_EQ(value.size(), 2u);
            EXPECT_TRUE(value[0] == '+' || value[0] == '-');
            EXPECT_GE(value[1], '1');
            EXPECT_LE(value[1], '9');
        }
    };
    Seconds(9.9f);
    for (GameObject* door : children) EXPECT_FALSE(door->IsActiveSelf());
    Seconds(0.2f);
    check();
    const float firstX = children[0]->GetComponent<RectTransform>()->GetAnchoredPosition().x;
    Seconds(10.0f);
    check();
    EXPECT_NE(children[0]->GetComponent<RectTransform>()->GetAnchoredPosition().x, firstX);

    // About 40 % plus over many draws.
    RandomNum& numbers = *doors->GetComponent<RandomNum>();
    int plus = 0;
    int labels = 0;
    for (int draw = 0; draw < 400; ++draw) {
        numbers.RandomNumFun();
        for (const Ref<Lumora::Text>& label : numbers.GetTexts()) {
            plus += label->GetText()[0] == '+';
            ++labels;
        }
    }
    EXPECT_NEAR(static_cast<double>(plus) / labels, 0.4, 0.05);
}

}  // namespace
}  // namespace Lumora
