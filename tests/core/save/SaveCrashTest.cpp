#include "core/save/SaveFileCodec.h"
#include "platform/storage/FileIO.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Lumora {
namespace {

// Starts the save loop and returns its pid once it reports that it runs; -1 when it cannot.
pid_t StartSaveLoop(const std::filesystem::path& folder) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(LUMORA_SAVE_LOOP_HELPER, LUMORA_SAVE_LOOP_HELPER, folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[16] = {};
    ssize_t n = pid > 0 ? ::read(out[0], buffer, sizeof buffer - 1) : -1;
    ::close(out[0]);
    if (n <= 0) return -1;
    return pid;
}

TEST(SaveCrash, KillingTheProcessMidSaveNeverLeavesAnUnloadableFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumora-save-crash-" + std::to_string(::getpid()));
    // Kill points spread over the loop; any of them may land in the middle of a write.
    const int killAfterMilliseconds[] = {0, 1, 3, 7, 12, 20, 35, 50};
    for (int delay : killAfterMilliseconds) {
        SCOPED_TRACE(testing::Message() << "killed after " << delay << " ms");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        pid_t pid = StartSaveLoop(folder);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string error;
        std::optional<std::string> bytes = ReadWholeFile(folder / "save", &error);
        ASSERT_TRUE(bytes.has_value()) << error;
        GlobalSaveDecodeResult decoded = DecodeGlobalSave(*bytes);
        EXPECT_TRUE(decoded.save.has_value()) << decoded.error;
        EXPECT_FALSE(std::filesystem::exists(folder / "save.unreadable"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Lumora
