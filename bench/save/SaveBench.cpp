// A save of 20 records: the part that runs on the main thread (flush, JSON, encoding) must stay
// well under 1 ms; the file write itself runs on the writer thread.
#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleSaves.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// Keeps the bytes and writes nothing, so that only the main-thread work is measured.
class DiscardingWrapper : public DefaultSaveWrapper {
public:
    bool Save(std::string_view bytes, const fs::path&, std::string*) override {
        benchmark::DoNotOptimize(bytes.data());
        return true;
    }
    bool UseThreads() const override { return false; }
};

// An engine on a temporary data folder, removed with it.
struct TempEngine {
    TempEngine() : path(MakeFolder()), engine(Settings(path)) {}
    ~TempEngine() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    static fs::path MakeFolder() {
        std::string pattern = (fs::temp_directory_path() / "lumora-save-bench-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    static EngineSettings Settings(const fs::path& folder) {
        EngineSettings settings;
        settings.dataFolder = folder;
        return settings;
    }
    fs::path path;
    Engine engine;
};

// 20 records of the kinds the game keeps: counters, flags, timers, a few texts.
void RequestTwentyRecords() {
    for (int i = 0; i < 8; ++i) SaveController::GetSaveObject<SimpleIntSave>("int " + std::to_string(i))->SetValue(i * 1000);
    for (int i = 0; i < 5; ++i) SaveController::GetSaveObject<SimpleBoolSave>("CurrencyProduct_" + std::to_string(i))->SetValue(true);
    for (int i = 0; i < 3; ++i) SaveController::GetSaveObject<SimpleLongSave>("TimerProduct_" + std::to_string(i))->SetValue(638'515'460'960'000'000);
    for (int i = 0; i < 2; ++i) SaveController::GetSaveObject<SimpleFloatSave>("float " + std::to_string(i))->SetValue(0.75f);
    for (int i = 0; i < 2; ++i) SaveController::GetSaveObject<SimpleStringSave>("text " + std::to_string(i))->SetValue("some stored text");
}

void BM_SaveMainThread(benchmark::State& state) {
    TempEngine run;
    Log::SetSink([](LogLevel, std::string_view) {});
    BaseSaveWrapper::SetActiveWrapper(std::make_shared<DiscardingWrapper>());
    SaveController::Init(0.0f, true);
    RequestTwentyRecords();
    auto* counter = SaveController::GetSaveObject<SimpleIntSave>("int 0");
    for (auto _ : state) {
        counter->SetValue(counter->Value() + 1);
        SaveController::MarkAsSaveIsRequired();
        SaveController::Save(false, false);
    }
    Log::SetSink(nullptr);
}
BENCHMARK(BM_SaveMainThread)->Unit(benchmark::kMicrosecond);

// What the writer thread does: the atomic replace of the file (temporary file, fsync, rename).
void BM_SaveFileWrite(benchmark::State& state) {
    TempEngine run;
    Log::SetSink([](LogLevel, std::string_view) {});
    SaveController::Init(0.0f, true);
    RequestTwentyRecords();
    SaveController::Save(true, false);  // brings the containers' JSON up to date
    const std::string bytes = EncodeGlobalSave(*SaveController::GetGlobalSave());
    DefaultSaveWrapper wrapper;
    const fs::path file = run.path / "save";
    for (auto _ : state) {
        std::string error;
        if (!wrapper.Save(bytes, file, &error)) state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    Log::SetSink(nullptr);
}
BENCHMARK(BM_SaveFileWrite)->Unit(benchmark::kMicrosecond);

void BM_LoadDecode(benchmark::State& state) {
    TempEngine run;
    Log::SetSink([](LogLevel, std::string_view) {});
    SaveController::Init(0.0f, true);
    RequestTwentyRecords();
    SaveController::Save(true, false);
    const std::string bytes = EncodeGlobalSave(*SaveController::GetGlobalSave());
    for (auto _ : state) {
        GlobalSaveDecodeResult decoded = DecodeGlobalSave(bytes);
        benchmark::DoNotOptimize(decoded.save);
    }
    Log::SetSink(nullptr);
}
BENCHMARK(BM_LoadDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Lumora
