// Saves in a tight loop, alternating direct and background writes, until it is killed. Prints
// "ready" once the first file is on disk, so the test knows the loop is running.
#include "core/save/SaveController.h"
#include "core/save/SimpleSaves.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    using namespace Lumora;
    if (argc != 2) return 2;
    Log::DisableForProcess();
    EngineSettings settings;
    settings.dataFolder = argv[1];
    Engine engine(settings);
    SaveController::Init(0.0f, false);
    auto* counter = SaveController::GetSaveObject<SimpleIntSave>("loop counter");
    auto* text = SaveController::GetSaveObject<SimpleStringSave>("loop text");
    for (int i = 0;; ++i) {
        counter->SetValue(i);
        // A record that changes size, so a torn write would show.
        text->SetValue(std::string(static_cast<size_t>(i % 97) * 13, 'x'));
        SaveController::Save(true, i % 2 == 0);
        if (i == 0) {
            SaveController::WaitForPendingWrite();
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
