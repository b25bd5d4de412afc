// Saves one record in the background and returns from main at once: the write must still
// reach the disk, because the engine's writer is finished as the engine goes.
#include "core/save/SaveController.h"
#include "core/save/SimpleSaves.h"
#include "platform/engine/Engine.h"

#include <chrono>
#include <thread>

namespace {

class SlowWrapper : public Lumora::DefaultSaveWrapper {
public:
    bool Save(std::string_view bytes, const std::filesystem::path& file, std::string* error) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return DefaultSaveWrapper::Save(bytes, file, error);
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace Lumora;
    if (argc != 2) return 2;
    EngineSettings settings;
    settings.dataFolder = argv[1];
    Engine engine(settings);
    BaseSaveWrapper::SetActiveWrapper(std::make_shared<SlowWrapper>());
    SaveController::Init(0.0f, false);
    SaveController::GetSaveObject<SimpleIntSave>("exit")->SetValue(42);
    SaveController::Save(true, true);
    return 0;
}
