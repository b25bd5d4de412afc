// lumora-tools validate on content folders each broken in one way a designer (or a bad merge) could
// break them: every one that the game could not load as it should is reported, naming the file.
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The exit code stays -1 when the tool could not be started through a pipe or did not exit by
// itself.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs the tool as a child process on the folder and collects its standard output through a pipe.
ToolRun Validate(const fs::path& folder) {
    ToolRun run;
    int out[2];
    if (::pipe(out) != 0) return run;
    const pid_t pid = ::fork();
    // If the tool cannot be executed the child ends with 127, which the test tells apart from the
    // 1 it expects for reported problems.
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // The problems are the lines on stdout; the summary and warnings on stderr are not checked.
        if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        ::execl(LUMORA_TOOLS, LUMORA_TOOLS, "validate", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The output is read to its end before waitpid, since a tool with more to say than the pipe
    // holds would otherwise block while the parent waits for it.
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty text, which
// Replace then reports as not found.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed before the tool is run on it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Changes the first occurrence only. When the shipped content no longer holds the text, the
// assertion fails the test, so a case cannot go on unnoticed with an unbroken folder. The
// assertion leaves only this function, and needs it to return void.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    Write(file, text);
}

// Each case breaks a fresh copy of the shipped content in one way, runs the tool on it and looks
// for the expected text in the output.
TEST(ValidateTest, EveryFileTheGameLoadsIsChecked) {
    const Lumora::Testing::ScratchFolder root("validate");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        std::string line;  // a line of the output, after the folder
    } cases[] = {
        {"a typo in a key of Host.json",
         [](const fs::path& c) { Replace(c / "settings/Host.json", "\"backend\"", "\"backnd\""); },
         "/settings/Host.json: /backnd: unknown key \"backnd\""},
        {"a count in Startup.json that would allocate gigabytes",
         [](const fs::path& c) {
             Replace(c / "settings/Startup.json", "\"audioSourcesPoolSize\": 8", "\"audioSourcesPoolSize\": 900000000");
         },
         "/settings/Startup.json: /audio/audioSourcesPoolSize: 900000000 is out of range (0 to 256)"},
        {"a wrong value in GameData.json",
         [](const fs::path& c) { Replace(c / "settings/GameData.json", "\"loadLevelInMainMenu\": true", "\"loadLevelInMainMenu\": 1"); },
         "/settings/GameData.json: /loadLevelInMainMenu: expected true or false, got 1"},
        {"an unknown component type in the Game scene",
         [](const fs::path& c) { Replace(c / "scenes/Game.json", "\"GameController\"", "\"GameControler\""); },
         "/scenes/Game.json: /objects/0/components/2/type: unknown component type \"GameControler\""},
        {"a scene the game cannot start with",
         [](const fs::path& c) {
             // This document stays well formed with only known component types, so the problem
             // shows only when the game's own start-up check runs. It concerns no single value,
             // hence the bare "/" as its place.
             const fs::path scene = c / "scenes/Game.json";
             json document = json::parse(Read(scene));
             auto& components = document["objects"][0]["components"];
             for (size_t i = 0; i < components.size(); ++i) {
                 if (components[i]["type"] == "LevelController") components.erase(i);
             }
             Write(scene, document.dump(1));
         },
         "/scenes/Game.json: /: the game reports: Game Controller doesn't have LevelController script added to it"},
        {"a template file replaced by a folder",
         [](const fs::path& c) {
             // The file has to go first, as a folder cannot be created over it.
             fs::remove(c / "templates/level/gates.json");
             fs::create_directory(c / "templates/level/gates.json");
         },
         "/templates/level/gates.json: /: a folder, not a template file"},
        {"a mesh name no back end draws",
         [](const fs::path& c) { Replace(c / "templates/level/gates.json", "\"mesh\": \"box\"", "\"mesh\": \"boxx\""); },
         "expected a mesh name (box, cube, sphere, cylinder, capsule, plane, quad), got \"boxx\""},
        {"a key given twice",
         [](const fs::path& c) { Replace(c / "levels/level_01.json", "\"rewardAmount\": 20,", "\"rewardAmount\": 20, \"rewardAmount\": 30,"); },
         "/levels/level_01.json: /rewardAmount: malformed JSON: duplicate key \"rewardAmount\""},
        {"a list nested 134000 deep",
         [](const fs::path& c) {
             // The brackets balance and the comma joins them to the entries that follow, so depth
             // is the only thing wrong. The expected text is just the beginning of the path.
             Replace(c / "levels/level_02.json", "\"gatesData\": [", "\"gatesData\": [" + std::string(134000, '[') +
                                                                      std::string(134000, ']') + ",");
         },
         "/levels/level_02.json: /gatesData/0/0/0/0/0/0/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the folder keeps the damage of one case out of the next.
        root.Clear();
        const fs::path content = root / "content";
        fs::copy("content", content, fs::copy_options::recursive);
        c.breakIt(content);
        const ToolRun run = Validate(content);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // A search for a substring, because the output has the folder in front of the path and may
        // hold more text after it.
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output.substr(0, 2000);
        // One line per problem, each readable.
        std::istringstream lines(run.output);
        // The deeply nested list puts this to the test: a full path of 134000 steps of "/0" would
        // take 268000 characters, so it has to be cut short.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 1500u) << line.substr(0, 200);
    }
}

}  // namespace
