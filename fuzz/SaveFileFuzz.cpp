// The save file as the game reads it at start-up: any bytes. The reader refuses what is not a
// save; what it takes, the controller loads, every record type of the game reads, and the file
// written from it reads back with the same records.
#include "FuzzTarget.h"

#include "core/haptics/HapticSave.h"
#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleSaves.h"
#include "game/economy/Currency.h"
#include "game/economy/UpgradeSavableObject.h"
#include "game/flow/LevelNumberSave.h"
#include "game/stage/BonusStageSave.h"
#include "platform/engine/Engine.h"

#include <memory>

namespace Lumora {
namespace {

// The file in memory: the input is the file read, and what the controller writes is kept.
class MemoryWrapper final : public BaseSaveWrapper {
public:
    std::string_view input;
    std::string written;

    SaveFileRead Load(const std::filesystem::path&) override {
        SaveFileRead read;
        read.status = SaveFileRead::Status::Loaded;
        read.bytes = std::string(input);
        return read;
    }
    bool Save(std::string_view bytes, const std::filesystem::path&, std::string*) override {
        written = std::string(bytes);
        return true;
    }
    bool Delete(const std::filesystem::path&) override { return true; }
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view, bool,
                                                   std::string*) override {
        return file;
    }
    bool UseThreads() const override { return false; }
    size_t RemoveStaleTemporaryFiles(const std::filesystem::path&, std::string*) override { return 0; }
};

struct Harness {
    std::filesystem::path dataFolder = Fuzz::ScratchDataFolder("save");
};

template <class T>
void Touch(std::string_view name) {
    if (T* record = SaveController::GetSaveObject<T>(name)) (void)record;
}

}  // namespace
}  // namespace Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    Harness& harness = Fuzz::KeptHarness<Harness>();
    const std::string_view bytes = Fuzz::Text(data, size);
    GlobalSaveDecodeResult decoded = DecodeGlobalSave(bytes);
    if (decoded.save) {
        std::string encoded;
        std::string error;
        if (EncodeSaveFile(*decoded.save, encoded, &error)) {
            GlobalSaveDecodeResult again = DecodeGlobalSave(encoded);
            FUZZ_CHECK(again.save);
            FUZZ_CHECK(again.save->saveObjectsList.size() == decoded.save->saveObjectsList.size());
        }
    }

    auto wrapper = std::make_shared<MemoryWrapper>();
    wrapper->input = bytes;
    // An engine per input: its save system starts with this file and ends with it.
    EngineSettings settings;
    settings.dataFolder = harness.dataFolder;
    Engine engine(settings);
    Engine::CurrentScope scope(engine);
    BaseSaveWrapper::SetActiveWrapper(wrapper);
    SaveController::SetTimeSource([] { return 0.0f; });
    SaveController::Init(0.0f, false, 0.0f);
    Touch<LevelNumberSave>("Level Number Save");
    Touch<BonusStageSave>(BonusStageSave::SAVE_NAME);
    Touch<UpgradeSavableObject>("upgrades:Damage");
    Touch<CurrencySave>("currency:0");
    Touch<HapticSave>("haptic");
    Touch<SimpleBoolSave>("CurrencyProduct_video");
    Touch<SimpleLongSave>("TimerProduct_daily");
    // Every stored record, as some type: a wrong one is refused, a right one reads its text.
    if (const GlobalSave* save = SaveController::GetGlobalSave()) {
        std::vector<int32_t> hashes;
        for (const SavedDataContainer& container : save->saveObjectsList) hashes.push_back(container.hash);
        for (int32_t hash : hashes) SaveController::GetSaveObject<SimpleStringSave>(hash);
    }
    SaveController::Save(true, false);
    // (Nothing is written only when the save would be too large for the file.)
    if (!wrapper->written.empty()) FUZZ_CHECK(DecodeGlobalSave(wrapper->written).save);
    return 0;
}
