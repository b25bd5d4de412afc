#pragma once

// What every libFuzzer target of the project shares. Each target is one program whose
// LLVMFuzzerTestOneInput takes one input; whatever it keeps between inputs (an engine with the
// shipped content, a running Game scene) it makes at its first input and keeps to the end of
// the process, as a fuzzing harness does. A finding is a crash, a sanitizer report, a leak, a
// hang or a broken invariant (FUZZ_CHECK).

#include "RegisterGameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace Lumora::Fuzz {

// An invariant the code under test promises; breaking it is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The shipped content folder of the source tree the target was built from.
inline std::filesystem::path ContentFolder() { return std::filesystem::path(LUMORA_SOURCE_DIR) / "content"; }

// A data folder of this process's own, made once and emptied first.
inline std::filesystem::path ScratchDataFolder(const char* target) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumora-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Logging costs more than most inputs; what the code logs is not what fuzzing checks.
inline void Quiet() { Log::DisableForProcess(); }

// What a target keeps from its first input to the end of the process, made with logging off.
// Never destroyed: it may outlive the thread-local state it uses.
template <class Harness>
Harness& KeptHarness() {
    static Harness& harness = *(Quiet(), new Harness());
    return harness;
}

// An engine that knows every component type of the game, with a data folder of this process's own
// (`target` names it) and, when asked, the shipped content folder.
inline std::unique_ptr<Engine> GameEngine(const char* target, bool shippedContent) {
    EngineSettings settings;
    if (shippedContent) settings.contentFolder = ContentFolder();
    settings.dataFolder = ScratchDataFolder(target);
    auto engine = std::make_unique<Engine>(settings);
    RegisterGameComponents(engine->GetRegistry());
    return engine;
}

}  // namespace Lumora::Fuzz
