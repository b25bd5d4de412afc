#pragma once

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace Lumora::Testing {

// An engine as the framework's tests need one, to hold the services their static calls reach:
// default settings, but a fresh temporary data folder of its own, removed with it, so that no
// test ever writes into the player's folder.
class TestEngine {
public:
    TestEngine() : folder_(), engine_(Settings(folder_.path)) {}
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine& Get() { return engine_; }
    const std::filesystem::path& DataFolder() const { return folder_.path; }

private:
    struct Folder {
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
            EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };

    static EngineSettings Settings(const std::filesystem::path& folder) {
        EngineSettings settings;
        settings.dataFolder = folder;
        return settings;
    }

    Folder folder_;  // declared first: it goes after the engine
    Engine engine_;
};

}  // namespace Lumora::Testing
