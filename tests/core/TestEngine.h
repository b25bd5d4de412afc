#pragma once

#include "platform/engine/Engine.h"

#include "ScratchFolder.h"

#include <filesystem>

namespace Lumora::Testing {

// An engine as the framework's tests need one, to hold the services their static calls reach:
// default settings, but a fresh temporary data folder of its own, removed with it, so that no
// test ever writes into the player's folder.
class TestEngine {
public:
    TestEngine() : folder_("test"), engine_(Settings(folder_.Path())) {}
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine& Get() { return engine_; }
    const std::filesystem::path& DataFolder() const { return folder_.Path(); }

private:
    static EngineSettings Settings(const std::filesystem::path& folder) {
        EngineSettings settings;
        settings.dataFolder = folder;
        return settings;
    }

    ScratchFolder folder_;  // declared first: it goes after the engine
    Engine engine_;
};

}  // namespace Lumora::Testing
