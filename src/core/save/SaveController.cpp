#include "core/save/SaveController.h"

#include "core/save/SaveFileCodec.h"
#include "core/save/SaveWriteQueue.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace Lumora {
namespace {

// What one run of the save system knows; Shutdown starts a new one.
struct Run {
    std::unique_ptr<GlobalSave> globalSave;
    bool isSaveLoaded = false;
    bool isSaveRequired = false;
    std::filesystem::path savePath;
    float timeBase = 0.0f;
    float sourceAtInit = 0.0f;
    float autoSaveDelay = 0.0f;
    float autoSaveCountdown = 0.0f;
    bool reportedTooLarge = false;
    std::function<float()> timeSource;
    std::function<BinaryDateTime()> clock;
    std::function<void()> receiverFactory;
    std::function<void()> onSaveLoaded;
};

// The save system of one engine: its file lives in the engine's data folder, and it has its own
// writer thread. The queue is declared first so that it goes last: its destructor lets a
// pending write finish before the engine is gone, even when nobody called OnApplicationQuit.
struct SaveState {
    explicit SaveState(Engine& engine) : dataFolder(engine.GetDataFolder()) {}

    SaveWriteQueue queue;
    const DataFolder& dataFolder;
    const std::chrono::steady_clock::time_point madeAt = std::chrono::steady_clock::now();
    Run run;
};

SaveState& CurrentSave() { return Engine::CurrentService<SaveState>(); }
Run& CurrentRun() { return CurrentSave().run; }
SaveWriteQueue& WriteQueue() { return CurrentSave().queue; }

// The default time source: seconds since the engine's save system was first used.
float SteadySeconds() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - CurrentSave().madeAt).count();
}

BinaryDateTime LocalNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return BinaryDateTime::Local(now, local.tm_gmtoff);
}

float SourceNow() {
    Run& state = CurrentRun();
    return state.timeSource ? state.timeSource() : SteadySeconds();
}

// The run's clock: the time base, advanced by the time source since Init.
float CurrentTime() {
    Run& state = CurrentRun();
    return state.timeBase + (SourceNow() - state.sourceAtInit);
}

void ReportWriteFailure(const std::string& error) {
    Log::Error("[Save Controller]: The save file could not be written (" + error + "); it will be written again");
    CurrentRun().isSaveRequired = true;
}

// Main thread: what the writer thread finished since the last look.
void CollectWriteResults() {
    for (const SaveWriteQueue::Result& result : WriteQueue().TakeResults()) {
        if (result.ok) {
            Log::Info("[Save Controller]: Game is saved!");
        } else {
            ReportWriteFailure(result.error);
        }
    }
}

void ReadStoredJson(ISaveObject& record, const std::string& text, int32_t hash) {
    if (text.empty()) return;
    SaveJson json = SaveJson::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("[Save Controller]: The stored data of record " + std::to_string(hash) +
                   " is not valid JSON; the record starts with its defaults");
        return;
    }
    record.ReadJson(json);
}

// An unreadable file is moved aside rather than left to be replaced by the next write, so
// that it can still be looked at or recovered; files kept before are never replaced.
void KeepUnreadableFile(BaseSaveWrapper& wrapper, const std::string& reason) {
    Run& state = CurrentRun();
    std::string moveError;
    std::string what = "[Save Controller]: The save file \"" + state.savePath.string() + "\" cannot be read (" + reason + ")";
    if (auto aside = wrapper.KeepAside(state.savePath, SaveController::UNREADABLE_FILE_NAME, false, &moveError)) {
        Log::Error(what + "; it was kept as \"" + aside->filename().string() + "\" and a new save is started");
    } else {
        Log::Error(what + " and could not be moved aside (" + moveError +
                   "); a new save is started and will replace it");
    }
}

// Text that is not UTF-8 cannot reach a file .NET reads; the next write repairs it, so the file
// as read is kept beside the save first (the records keep their bytes as read for this run).
void KeepFileWithTextThatIsNotUtf8(BaseSaveWrapper& wrapper) {
    Run& state = CurrentRun();
    std::string error;
    const std::string what = "[Save Controller]: The save file \"" + state.savePath.string() +
                             "\" holds record text that is not UTF-8, which the next save writes repaired";
    if (auto kept = wrapper.KeepAside(state.savePath, SaveController::NOT_UTF8_FILE_NAME, true, &error)) {
        Log::Warning(what + "; the file as read was kept as \"" + kept->filename().string() + "\"");
    } else {
        Log::Error(what + "; the file as read could not be kept (" + error + ")");
    }
}

// What interrupted writes of earlier runs left behind (a process killed mid-write).
void RemoveStaleTemporaryFiles(BaseSaveWrapper& wrapper) {
    Run& state = CurrentRun();
    std::string error;
    const size_t removed = wrapper.RemoveStaleTemporaryFiles(state.savePath.parent_path(), &error);
    if (removed > 0) {
        Log::Info("[Save Controller]: Removed " + std::to_string(removed) + " temporary file" +
                  (removed == 1 ? "" : "s") + " left by interrupted writes");
    }
    if (!error.empty()) Log::Warning("[Save Controller]: Temporary files of interrupted writes remain: " + error);
}

void Load() {
    Run& state = CurrentRun();
    if (state.isSaveLoaded) return;
    std::shared_ptr<BaseSaveWrapper> wrapper = BaseSaveWrapper::ActiveWrapper();
    SaveFileRead read = wrapper->Load(state.savePath);
    std::optional<GlobalSave> loaded;
    switch (read.status) {
        case SaveFileRead::Status::Missing:
            Log::Warning("File at path : \"" + state.savePath.string() + "\" does not exist.");
            break;
        case SaveFileRead::Status::Failed:
            KeepUnreadableFile(*wrapper, read.error);
            break;
        case SaveFileRead::Status::Loaded: {
            GlobalSaveDecodeResult decoded = DecodeGlobalSave(read.bytes);
            if (decoded.save) {
                loaded = std::move(decoded.save);
                if (HasTextThatIsNotUtf8(*loaded)) KeepFileWithTextThatIsNotUtf8(*wrapper);
            } else {
                KeepUnreadableFile(*wrapper, "not a save file: " + decoded.error);
            }
            break;
        }
    }
    state.globalSave = std::make_unique<GlobalSave>(loaded ? std::move(*loaded) : GlobalSave{});
    state.globalSave->Init(state.timeBase);
    Log::Info("[Save Controller]: Save is loaded!");
    state.isSaveLoaded = true;
    if (state.onSaveLoaded) state.onSaveLoaded();
}

}  // namespace

void SaveController::Init(float autoSaveDelay, bool clearSave, float overrideTime) {
    Run& state = CurrentRun();
    if (state.isSaveLoaded) {
        Log::Warning("[Save Controller]: Init was called again; the loaded save is kept");
        return;
    }
    state.savePath = CurrentSave().dataFolder.File(SAVE_FILE_NAME);
    RemoveStaleTemporaryFiles(*BaseSaveWrapper::ActiveWrapper());
    if (state.receiverFactory) state.receiverFactory();
    state.sourceAtInit = SourceNow();
    state.timeBase = overrideTime == -1.0f ? state.sourceAtInit : overrideTime;
    if (clearSave) {
        state.globalSave = std::make_unique<GlobalSave>();
        state.globalSave->Init(state.timeBase);
        Log::Info("[Save Controller]: Created clear save!");
    } else {
        Load();
    }
    state.isSaveLoaded = true;
    state.autoSaveDelay = autoSaveDelay;
    state.autoSaveCountdown = autoSaveDelay;
}

ISaveObject* SaveController::FindOrCreate(int32_t hash, std::unique_ptr<ISaveObject> (*create)()) {
    Run& state = CurrentRun();
    if (!state.isSaveLoaded || !state.globalSave) {
        Log::Error("Save controller has not been initialized");
        return nullptr;
    }
    if (SavedDataContainer* container = state.globalSave->Find(hash)) {
        if (container->restored && container->saveObject) return container->saveObject.get();
        std::unique_ptr<ISaveObject> record = create();
        ReadStoredJson(*record, container->json, hash);
        container->saveObject = std::move(record);
        container->restored = true;
        return container->saveObject.get();
    }
    SavedDataContainer container;
    container.hash = hash;
    container.restored = true;
    container.saveObject = create();
    ISaveObject* record = container.saveObject.get();
    state.globalSave->saveObjectsList.push_back(std::move(container));
    return record;
}

void SaveController::ReportTypeMismatch(int32_t hash) {
    Log::Error("[Save Controller]: Record " + std::to_string(hash) +
               " was requested as another type before; no record is returned");
}

void SaveController::MarkAsSaveIsRequired() { CurrentRun().isSaveRequired = true; }

void SaveController::Save(bool forceSave, bool useThreads) {
    Run& state = CurrentRun();
    CollectWriteResults();
    if (!forceSave && !state.isSaveRequired) return;
    if (!state.globalSave) return;

    std::shared_ptr<BaseSaveWrapper> wrapper = BaseSaveWrapper::ActiveWrapper();
    const bool inBackground = useThreads && wrapper->UseThreads();
    if (!inBackground) {
        // Never two writers on the file: a background write still running goes first.
        WriteQueue().WaitIdle();
        CollectWriteResults();
    }

    state.globalSave->Flush(CurrentTime(), state.clock ? state.clock() : LocalNow());
    std::string bytes;
    std::string tooLarge;
    if (!EncodeSaveFile(*state.globalSave, bytes, &tooLarge)) {
        // Written, the file would be refused at the next start and progress lost: the file on disk
        // stays as it is. Said once until a save goes through again; the save stays required.
        if (!state.reportedTooLarge) {
            Log::Error("[Save Controller]: The save is too large to be written (" + tooLarge +
                       "); the last file written is kept");
        }
        state.reportedTooLarge = true;
        state.isSaveRequired = true;
        return;
    }
    state.reportedTooLarge = false;
    state.isSaveRequired = false;

    if (inBackground) {
        WriteQueue().Submit(std::move(wrapper), state.savePath, std::move(bytes));
        return;
    }
    std::string error;
    if (wrapper->Save(bytes, state.savePath, &error)) {
        Log::Info("[Save Controller]: Game is saved!");
    } else {
        ReportWriteFailure(error);
    }
}

void SaveController::WaitForPendingWrite() {
    WriteQueue().WaitIdle();
    CollectWriteResults();
}

bool SaveController::IsSaveLoaded() { return CurrentRun().isSaveLoaded; }
bool SaveController::IsSaveRequired() { return CurrentRun().isSaveRequired; }
const GlobalSave* SaveController::GetGlobalSave() { return CurrentRun().globalSave.get(); }

void SaveController::SetTimeSource(std::function<float()> source) { CurrentRun().timeSource = std::move(source); }
void SaveController::SetClock(std::function<BinaryDateTime()> clock) { CurrentRun().clock = std::move(clock); }
void SaveController::SetCallbackReceiverFactory(std::function<void()> factory) {
    CurrentRun().receiverFactory = std::move(factory);
}
void SaveController::SetOnSaveLoaded(std::function<void()> callback) { CurrentRun().onSaveLoaded = std::move(callback); }

void SaveController::Tick(float scaledDeltaSeconds) {
    Run& state = CurrentRun();
    CollectWriteResults();
    if (!state.isSaveLoaded || state.autoSaveDelay <= 0.0f) return;
    state.autoSaveCountdown -= scaledDeltaSeconds;
    if (state.autoSaveCountdown > 0.0f) return;
    state.autoSaveCountdown = state.autoSaveDelay;
    Save(false, true);
}

void SaveController::OnApplicationFocusLost() { Save(false, true); }

void SaveController::OnApplicationQuit() { WaitForPendingWrite(); }

}  // namespace Lumora
