#include "core/save/SaveController.h"
#include "core/save/SimpleSaves.h"
#include "platform/engine/Engine.h"
#include "platform/storage/FileIO.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// The save loop, running: its pid, the read end of its output and what was read of it.
struct SaveLoop {
    pid_t pid = -1;
    int output = -1;
    std::string text;
};

// Starts the save loop and returns once its first write is on disk.
SaveLoop StartSaveLoop(const fs::path& folder) {
    SaveLoop loop;
    int out[2];
    if (::pipe(out) != 0) return loop;
    loop.pid = ::fork();
    if (loop.pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(LUMORA_SAVE_LOOP_HELPER, LUMORA_SAVE_LOOP_HELPER, folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    loop.output = out[0];
    if (loop.pid < 0) return loop;
    char c = 0;
    while (loop.text.find('\n') == std::string::npos) {
        if (::read(loop.output, &c, 1) != 1) {
            loop.pid = -1;
            break;
        }
        loop.text += c;
    }
    return loop;
}

// The last counter the loop reported written, once it is gone (only whole lines count).
int LastReported(SaveLoop& loop) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(loop.output, buffer, sizeof buffer)) > 0) loop.text.append(buffer, static_cast<size_t>(n));
    const size_t end = loop.text.rfind('\n');
    const size_t start = end == 0 ? std::string::npos : loop.text.rfind('\n', end - 1);
    const size_t first = start == std::string::npos ? 0 : start + 1;
    return std::stoi(loop.text.substr(first, end - first));
}

// The save loop is killed at random instants, many times over. Each time the next start loads the
// file (never one it must set aside), no record is older than the last write that completed, the
// records agree with each other (no torn write), and no temporary file is left behind.
TEST(SaveCrash, KillingTheProcessMidSaveLosesNothingWrittenAndLeavesNoTemporaryFile) {
    const Testing::ScratchFolder scratch("save-crash");
    const fs::path folder = scratch.Path();
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> microseconds(0, 15000);
    constexpr int kKills = 40;
    int lastStored = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        const int delay = microseconds(random);
        SCOPED_TRACE(testing::Message() << "kill " << kill << " after " << delay << " us");
        SaveLoop loop = StartSaveLoop(folder);
        ASSERT_GT(loop.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(loop.pid, SIGKILL);
        int status = 0;
        ::waitpid(loop.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int reported = LastReported(loop);
        ::close(loop.output);

        EngineSettings settings;
        settings.dataFolder = folder;
        Engine engine(settings);
        SaveController::Init(0.0f, false);  // a failed load logs an error, which fails the test
        const int counter = SaveController::GetSaveObject<SimpleIntSave>("loop counter")->Value();
        const std::string text = SaveController::GetSaveObject<SimpleStringSave>("loop text")->Value();
        EXPECT_GE(counter, reported);
        EXPECT_GE(counter, lastStored);  // each run starts from what the last one stored
        EXPECT_EQ(text.size(), static_cast<size_t>(counter % 97) * 13);
        lastStored = counter;
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().string())) << entry.path();
            EXPECT_EQ(entry.path().filename(), "save") << entry.path();
        }
    }
}

}  // namespace
}  // namespace Lumora
