// The game in its window, seen from outside: lumora runs the first seconds of level 1 under
// Xvfb with software GL and writes a screenshot, which is checked by colour regions.
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all(path);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        fs::path candidate = fs::path(all.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Pixels whose colour passes `test` in a rectangle given as fractions of the image (y down).
    int Count(float x0, float y0, float x1, float y1, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                if (test(p[0], p[1], p[2])) ++n;
            }
        }
        return n;
    }
    // The longest horizontal run of pixels passing `test` in the rectangle, in pixels.
    int LongestRun(float x0, float y0, float x1, float y1, const std::function<bool(int, int, int)>& test) const {
        int longest = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            int run = 0;
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                run = test(p[0], p[1], p[2]) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }
};

class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_ / "data"); }

    // Runs lumora; the exit status, or -1 when it could not run at all.
    int RunLumora(const std::string& arguments) {
        std::string prefix;
        if (OnPath("xvfb-run")) {
            prefix = "xvfb-run -a -s '-screen 0 1280x1024x24' ";
        } else if (!std::getenv("DISPLAY")) {
            return -1;
        }
        // Every path here is made by the test itself.
        std::string command = prefix + "'" + std::string(LUMORA_EXECUTABLE) + "' --data '" + (folder_ / "data").string() + "' " +
                              arguments + " > '" + (folder_ / "log.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool Load(const fs::path& file, Image& image) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
        if (!data) return false;
        image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
        stbi_image_free(data);
        return true;
    }

    const Lumora::Testing::ScratchFolder scratch_{"window"};
    const fs::path folder_ = scratch_.Path();
};

TEST_F(WindowScreenshotTest, FirstSecondsOfLevelOneShowRoadSquadNumberedGatesAndLabel) {
    if (!OnPath("xvfb-run") && !std::getenv("DISPLAY")) GTEST_SKIP() << "no X server and no xvfb-run";
    const fs::path shot = folder_ / "shot.png";
    int status = RunLumora("--scene Game --autopilot --screenshot '" + shot.string() + "' --frames 150");
    if (status == 3) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made here";
    ASSERT_TRUE(fs::exists(shot)) << "lumora exited with " << status << ", see its log";

    Image image;
    ASSERT_TRUE(Load(shot, image));
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);

    auto grey = [](int r, int g, int b) { return std::abs(r - g) < 18 && std::abs(g - b) < 24 && r > 70 && r < 170; };
    auto squadBlue = [](int r, int g, int b) { return b > 150 && b > r + 70 && b > g + 20; };
    auto gateTint = [](int r, int g, int b) {
        bool yellow = r > 150 && g > 120 && b < 110;
        bool blue = b > 160 && b > r + 40 && g > 120;
        return yellow || blue;
    };
    auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    auto any = [](int, int, int) { return true; };

    // Not blank: the road fills the lower middle of the screen.
    const int lowerMiddle = image.Count(0.2f, 0.8f, 0.8f, 1.0f, any);
    EXPECT_GT(image.Count(0.2f, 0.8f, 0.8f, 1.0f, grey), lowerMiddle / 2) << "no road below the squad";
    // The squad runs on the road in the lower half (the autopilot steers it to either side).
    EXPECT_GT(image.Count(0.1f, 0.55f, 0.9f, 0.85f, squadBlue), 150) << "no squad on the road";
    // A row of gates stands across the road ahead of it.
    EXPECT_GT(image.Count(0.2f, 0.2f, 0.8f, 0.6f, gateTint), 2000) << "no gates ahead";
    // The gates carry their values ("x2", "+10") as world-space labels; their dark outlines are
    // the only dark pixels there (the panels' icons are white too, so white alone tells nothing).
    auto outline = [](int r, int g, int b) { return std::max({r, g, b}) < 80; };
    EXPECT_GT(image.Count(0.28f, 0.32f, 0.72f, 0.43f, outline), 60) << "no numbers on the gates";
    // The level label "关卡 1" is white text at the top centre; the same band at the sides has
    // no such text.
    const int label = image.Count(0.35f, 0.04f, 0.65f, 0.12f, white);
    const int beside = image.Count(0.0f, 0.04f, 0.15f, 0.12f, white);
    EXPECT_GT(label, 150) << "no level label";
    EXPECT_LT(beside, label / 4);
}

// The first-run hint and the progress bar, seen in the window: the hint's white hand and track
// stand over the road in the lower half on a fresh save until the player drags; the bar under
// the level label fills as the squad runs.
TEST_F(WindowScreenshotTest, TheDragHintShowsOnAFreshSaveUntilADragAndTheProgressBarGrows) {
    if (!OnPath("xvfb-run") && !std::getenv("DISPLAY")) GTEST_SKIP() << "no X server and no xvfb-run";
    auto shoot = [this](const std::string& name, const std::string& arguments, Image& image) {
        const fs::path shot = folder_ / name;
        const int status = RunLumora("--scene Game " + arguments + " --screenshot '" + shot.string() + "'");
        if (status == 3) return false;
        EXPECT_TRUE(fs::exists(shot)) << "lumora exited with " << status << ", see its log";
        return Load(shot, image);
    };
    // The hand, a white disc a ninth of the screen wide, in the band of the hint: no text or
    // gate there has a white run that long.
    auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    auto hint = [&](const Image& image) { return image.LongestRun(0.1f, 0.76f, 0.9f, 0.93f, white); };
    // The bar's green fill, under the level label.
    auto green = [](int r, int g, int b) { return g > 170 && r < 130 && b < 130; };
    auto fill = [&](const Image& image) { return image.Count(0.2f, 0.105f, 0.8f, 0.13f, green); };

    auto handWidth = [](const Image& image) { return image.width / 12; };  // most of the disc
    Image early, later, afterDrag, nextLaunch;
    if (!shoot("early.png", "--page game --frames 60", early)) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made here";
    EXPECT_GT(hint(early), handWidth(early)) << "no drag hint on a fresh save";
    ASSERT_TRUE(shoot("later.png", "--page game --frames 200", later));
    EXPECT_GT(fill(later), fill(early) + 40) << "the progress bar did not grow";

    // The autopilot drags as a player does: the hint goes, and stays away on the next launch.
    ASSERT_TRUE(shoot("drag.png", "--autopilot --frames 200", afterDrag));
    EXPECT_LT(hint(afterDrag), handWidth(afterDrag) / 2);
    ASSERT_TRUE(shoot("next.png", "--page game --frames 60", nextLaunch));
    EXPECT_LT(hint(nextLaunch), handWidth(nextLaunch) / 2) << "the hint came back after a drag";
}

TEST_F(WindowScreenshotTest, BadOptionsAreRefusedBeforeAnyWindow) {
    // Needs no display: the command line is checked first.
    std::string command = "'" + std::string(LUMORA_EXECUTABLE) + "' --screenshot x.png > /dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
