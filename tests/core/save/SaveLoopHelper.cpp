// Saves in a tight loop until it is killed, alternating direct and background writes, counting on
// from the counter the save holds. After each direct write has returned it prints the counter it
// wrote, one line each (the first line comes once the first file is on disk), so the test knows
// the last write that completed.
#include "core/save/SaveController.h"
#include "core/save/SimpleSaves.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <string>
#include <unistd.h>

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
    const int first = counter->Value() + 1;
    for (int i = counter->Value() + 1;; ++i) {
        counter->SetValue(i);
        // A record that changes size with the counter, so a torn write would show.
        text->SetValue(std::string(static_cast<size_t>(i % 97) * 13, 'x'));
        const bool direct = i % 2 == 0 || i == first;
        SaveController::Save(true, !direct);
        if (direct) {
            const std::string line = std::to_string(i) + "\n";
            if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
        }
    }
}
