// lumora-sim ended by SIGTERM or SIGINT, as a shell or a service manager ends it: what was played
// is saved before it goes.
#include "core/save/NameHash.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SaveJson.h"
#include "platform/storage/FileIO.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content with no auto-save, so that only the quit can have written.
fs::path ContentWithoutAutoSave(const fs::path& folder) {
    // A leftover folder would make the copy fail on files that already exist.
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy("content", folder, fs::copy_options::recursive);
    const fs::path startup = folder / "settings" / "Startup.json";
    // The temporary input stream closes at the end of this statement, before the same file is
    // opened for writing and truncated.
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(startup));
    settings["saveController"]["autoSaveDelay"] = 0;
    std::ofstream(startup) << settings.dump();
    return folder;
}

// Gives -1 when the file is missing, cannot be decoded or holds no level number, so the caller's
// check for at least 1 fails in each of these cases.
int32_t StoredLevelNumber(const fs::path& save) {
    std::optional<std::string> bytes = ReadWholeFile(save);
    if (!bytes) return -1;
    GlobalSaveDecodeResult decoded = DecodeGlobalSave(*bytes);
    if (!decoded.save) return -1;
    for (const SavedDataContainer& container : decoded.save->saveObjectsList) {
        if (container.hash != NameHash("Level Number Save")) continue;
        SaveJson json = SaveJson::parse(container.json, nullptr, false);
        return json.is_object() && json.contains("levelNumber") ? json["levelNumber"].get<int32_t>() : -1;
    }
    return -1;
}

// Runs the real program as a child process, waits on its output for a finished level, sends the
// signal and then looks at the exit code and the save file.
TEST(QuitSignalTest, ASignalEndsTheSimulatorWithWhatWasPlayedSaved) {
    const Testing::ScratchFolder root("quit-signal");
    const fs::path content = ContentWithoutAutoSave(root / "content");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        // A folder per signal, so the second run cannot pass on the save of the first.
        const fs::path data = root / ("data-" + std::to_string(signal));
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t pid = ::fork();
        // The child only rewires its output and becomes the simulator. If that fails, _exit ends
        // it without running the test program's own exit handlers.
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(LUMORA_SIM, LUMORA_SIM, "--autopilot", "--all", "--quiet", "--content", content.c_str(), "--data",
                    data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Also guards the kill below, where a pid of -1 would signal every process it may reach.
        // The parent then closes its write end, or its reads would never see the end of the
        // output.
        ASSERT_GT(pid, 0);
        ::close(out[1]);
        // Once the first level is reported complete, the signal comes while the next one plays.
        std::string text;
        // One byte at a time, so that reading stops as soon as the text appears and the signal
        // follows at once.
        char c = 0;
        while (text.find("\"outcome\":\"complete\"") == std::string::npos && ::read(out[0], &c, 1) == 1) text += c;
        ASSERT_NE(text.find("{\"level\":0,\"outcome\":\"complete\""), std::string::npos) << text;
        ::kill(pid, signal);
        // Drained to the end before waiting: a simulator blocked on a full pipe would never exit.
        char buffer[4096];
        while (::read(out[0], buffer, sizeof buffer) > 0) {
        }
        ::close(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, saving nothing";
        // That is 143 for SIGTERM (15) and 130 for SIGINT (2).
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        // Level 0 was completed, so the stored number must have moved on to at least 1.
        EXPECT_GE(StoredLevelNumber(data / "save"), 1);
    }
}

}  // namespace
}  // namespace Lumora
