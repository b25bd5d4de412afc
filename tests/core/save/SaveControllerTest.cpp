/*
 * Runs the save controller against real files in a scratch folder and checks three things: the
 * records it hands out, the bytes it leaves on disk and the messages it logs. A test usually sets
 * values through requested records, saves, then decodes the file directly or starts a new engine
 * on the same folder and asks for the records again. Time comes from a variable the test moves, so
 * play time and auto-save are exact. For background writes a fake wrapper stands between the
 * controller and the disk; the test thread holds, fails or counts writes through state shared
 * under one mutex.
 */
#include "core/save/SaveController.h"

#include "RunProcess.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleSaves.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/FileIO.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// Start hands this fixed instant to the controller as its clock, so the exit time read back from a
// file can be compared exactly.
const BinaryDateTime kExitTime = BinaryDateTime::FromTicks(638'000'000'000'000'000, BinaryDateTime::Kind::Local);

// Writes through the real files, and can hold a write open, fail it, and count how many run
// at once. Its Save runs on the writer thread.
class FakeWrapper : public DefaultSaveWrapper {
public:
    explicit FakeWrapper(bool threads) : threads_(threads) {}

    // The mutex is held from entry to return and given up only inside the wait. A second Save can
    // therefore be counted as overlapping only while the first is parked there, so a test of
    // overlap has to Hold a write first.
    bool Save(std::string_view bytes, const fs::path& file, std::string* error) override {
        std::unique_lock lock(mutex_);
        // Counted before the wait, so that WaitUntilWriting can return while the write is still
        // held open.
        ++running_;
        maxRunning_ = std::max(maxRunning_, running_);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        // Read after the wait: SetFailing called while a write is held still decides that write.
        bool ok = !failing_;
        if (ok) {
            ok = DefaultSaveWrapper::Save(bytes, file, error);
        } else {
            *error = "disk full";
        }
        // Failed attempts are recorded too, so the size of Written() is the number of attempts,
        // not of successes. The bytes are copied because the view need not outlive this call.
        written_.emplace_back(bytes);
        --running_;
        return ok;
    }
    bool UseThreads() const override { return threads_; }

    // Call it before the save that is to be held. A write already past its wait keeps the mutex to
    // the end, so Hold would only return after that write is over.
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        // Wakes all waiters, because writers and WaitUntilWriting sleep on the same condition
        // variable with different conditions, and waking just one could pick the wrong one.
        changed_.notify_all();
    }
    // Needs a Hold beforehand. A write that isn't held raises and lowers running_ without letting
    // go of the mutex, so this wait would never see it above zero and could block for good.
    void WaitUntilWriting() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return running_ > 0; });
    }
    void SetFailing(bool failing) {
        std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    std::vector<std::string> Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }
    int MaxRunning() {
        std::lock_guard lock(mutex_);
        return maxRunning_;
    }

private:
    // Const, so UseThreads may read it from any thread without the mutex; the other state below is
    // touched only under it.
    const bool threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool failing_ = false;
    int running_ = 0;
    int maxRunning_ = 0;
    std::vector<std::string> written_;
};

// A record shaped like the audio one: a live value copied into an array field by Flush.
struct VolumesSave : ISaveObject {
    // The live values are never written themselves; they reach the file only through Flush.
    // Reading leaves them at their defaults, so after a restart the loaded volumes are found in
    // volumeDatas alone.
    float liveMusic = 0.5f;
    float liveSound = 1.0f;
    std::vector<std::pair<int32_t, float>> volumeDatas;

    // Replaces the whole array, so a change made directly to volumeDatas is lost at the next
    // flush.
    void Flush() override { volumeDatas = {{0, liveMusic}, {1, liveSound}}; }
    // Writes volumeDatas as it stands; the live values are in it only if Flush ran first.
    void WriteJson(SaveJson& out) const override {
        SaveJson array = SaveJson::array();
        for (const auto& [type, volume] : volumeDatas) array.push_back({{"AudioType", type}, {"Volume", FloatJson(volume)}});
        out["VolumeDatas"] = std::move(array);
    }
    void ReadJson(const SaveJson& in) override {
        const SaveJson* array = FindField(in, "VolumeDatas");
        // Checked before the clear, so a missing or mistyped array leaves the current entries
        // untouched.
        if (!array || !array->is_array()) return;
        volumeDatas.clear();
        for (const SaveJson& entry : *array) {
            // Starting values for an entry that lacks a field: it still becomes a pair, with type
            // 0 or volume 0.
            std::pair<int32_t, float> data{0, 0.0f};
            ReadField(entry, "AudioType", data.first);
            ReadField(entry, "Volume", data.second);
            volumeDatas.push_back(data);
        }
    }
};

// Gives each test its own folder and an engine whose controller is not yet initialized. Tests
// about the time before Init use that engine as it is; the others call Start, which replaces it.
class SaveControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        NewEngine();
    }
    // Destroys the engine while the wrapper and the folder still exist, so a write still pending
    // has somewhere to go.
    void TearDown() override {
        engine_.reset();
    }

    // A new run of the program on the same data folder: the old engine (and its save system)
    // goes first.
    void NewEngine() {
        // Reset first, because assigning the result of make_unique would build the new engine
        // while the old one is still alive on the same folder.
        engine_.reset();
        EngineSettings settings;
        settings.dataFolder = folder_;
        engine_ = std::make_unique<Engine>(settings);
    }

    // Starts the controller as the program would, in a new engine, with a controllable clock.
    // A second call is a restart: every record is forgotten, the file stays.
    void Start(float autoSaveDelay = 0.0f, bool clearSave = false, float overrideTime = -1.0f) {
        NewEngine();
        // Reads now_ at every call, so a test moves time simply by assigning to it, before or
        // after Start.
        SaveController::SetTimeSource([this] { return now_; });
        SaveController::SetClock([] { return kExitTime; });
        // Installed again here, since the engine that was current when UseFakeWrapper ran has just
        // been replaced.
        if (wrapper_) BaseSaveWrapper::SetActiveWrapper(wrapper_);
        SaveController::Init(autoSaveDelay, clearSave, overrideTime);
    }

    // The argument becomes the wrapper's answer to UseThreads: true for background writes, false
    // for direct ones. Use the returned reference only until the next call, which drops the
    // fixture's share of the old wrapper.
    FakeWrapper& UseFakeWrapper(bool threads) {
        wrapper_ = std::make_shared<FakeWrapper>(threads);
        BaseSaveWrapper::SetActiveWrapper(wrapper_);
        return *wrapper_;
    }

    fs::path SavePath() const { return folder_ / "save"; }

    // A failed ASSERT here leaves only this helper; the calling test goes on. Call it before
    // Start, which is when the file is read.
    void WriteSaveFile(const std::vector<std::pair<std::string, std::string>>& nameAndJson) {
        GlobalSave save;
        for (const auto& [name, json] : nameAndJson) save.saveObjectsList.push_back({NameHash(name), json, true, nullptr});
        ASSERT_TRUE(WriteFileAtomically(SavePath(), EncodeGlobalSave(save)));
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure the
    // caller gets an empty save and continues.
    GlobalSave ReadSaveFile() {
        std::optional<std::string> bytes = ReadWholeFile(SavePath());
        EXPECT_TRUE(bytes);
        GlobalSaveDecodeResult decoded = DecodeGlobalSave(bytes.value_or(""));
        EXPECT_TRUE(decoded.save) << decoded.error;
        return decoded.save ? std::move(*decoded.save) : GlobalSave{};
    }

    // The pointer leads into the save passed in and is null when no record has the hash. Passing a
    // temporary works only within a single expression, as in Stored(ReadSaveFile(), "n")->json.
    static const SavedDataContainer* Stored(const GlobalSave& save, std::string_view name) {
        for (const auto& c : save.saveObjectsList) {
            if (c.hash == NameHash(name)) return &c;
        }
        return nullptr;
    }

    // Must stay above folder_, which is initialized from it; members are also destroyed in reverse
    // order, so the scratch folder outlasts the engine.
    const Testing::ScratchFolder scratch_{"save"};
    const fs::path folder_ = scratch_.Path();
    float now_ = 0.0f;
    std::shared_ptr<FakeWrapper> wrapper_;  // declared first: it outlives the engines' writers
    std::unique_ptr<Engine> engine_;
};

TEST_F(SaveControllerTest, FirstLaunchStartsWithDefaultsAndTheFirstWriteCreatesTheFile) {
    LogCapture capture;
    int loadedCalls = 0;
    // Set up by hand instead of through Start, which would make a new engine and leave no moment
    // between that and Init to register this callback.
    SaveController::SetOnSaveLoaded([&] { ++loadedCalls; });
    SaveController::SetTimeSource([] { return 0.0f; });
    SaveController::Init(0.0f, false, -1.0f);

    EXPECT_TRUE(capture.Contains("File at path : \"" + SavePath().string() + "\" does not exist."));
    EXPECT_TRUE(capture.Contains("[Save Controller]: Save is loaded!"));
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleBoolSave>("b")->Value(), false);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleFloatSave>("f")->Value(), 0.0f);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("i")->Value(), 0);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleLongSave>("l")->Value(), 0);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleStringSave>("s")->Value(), "");

    // The first argument forces a write even when nothing is marked; the second allows it to run
    // in the background.
    SaveController::Save(false, false);  // nothing marked: nothing written
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_FALSE(capture.Contains("[Save Controller]: Game is saved!"));

    SaveController::MarkAsSaveIsRequired();
    SaveController::Save(false, false);
    EXPECT_TRUE(capture.Contains("[Save Controller]: Game is saved!"));
    EXPECT_FALSE(SaveController::IsSaveRequired());
    // The five records requested above are stored although none was given a value: a request alone
    // adds a record to the save.
    EXPECT_EQ(ReadSaveFile().saveObjectsList.size(), 5u);
}

TEST_F(SaveControllerTest, ARecordIsOneObjectForTheWholeRun) {
    Start();
    auto* byName = SaveController::GetSaveObject<SimpleIntSave>("Level Number Save");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("Level Number Save"), byName);
    // The hash is spelled out rather than computed, so a changed hash function fails here. Records
    // in a file are found by this number, and a different one would orphan the stored values.
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>(-2005712790), byName);

    LogCapture capture;
    // A record keeps the type of its first request; asking for another gives null and a log
    // message instead of a wrongly typed pointer.
    EXPECT_EQ(SaveController::GetSaveObject<SimpleStringSave>("Level Number Save"), nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("was requested as another type"));
}

TEST_F(SaveControllerTest, RequestBeforeInitGivesNothing) {
    LogCapture capture;
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("x"), nullptr);
    EXPECT_TRUE(capture.Contains("Save controller has not been initialized"));
    // Even a forced save writes nothing before Init, so it cannot replace an existing file with an
    // empty save.
    SaveController::Save(true, false);  // no save yet: nothing happens
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveControllerTest, ValuesSurviveARestartAsCompactJson) {
    // Covers a quote, a newline and multi-byte UTF-8, which JSON has to escape or carry through
    // unchanged.
    const std::string text = "say \"hi\"\n\xE4\xBD\xA0\xE5\xA5\xBD";
    Start();
    SaveController::GetSaveObject<SimpleBoolSave>("b")->SetValue(true);
    SaveController::GetSaveObject<SimpleFloatSave>("f")->SetValue(0.1f);
    SaveController::GetSaveObject<SimpleIntSave>("i")->SetValue(-7);
    // A double holds integers exactly only up to 2^53, so this value would come back changed if it
    // passed through one.
    SaveController::GetSaveObject<SimpleLongSave>("l")->SetValue(std::numeric_limits<int64_t>::max());
    SaveController::GetSaveObject<SimpleStringSave>("s")->SetValue(text);
    // Only the live field is changed; the 0.25 expected in the file can get there only through
    // Flush.
    SaveController::GetSaveObject<VolumesSave>("audio")->liveMusic = 0.25f;
    SaveController::Save(true, false);

    GlobalSave file = ReadSaveFile();
    EXPECT_EQ(Stored(file, "b")->json, R"({"value":true})");
    // The float has to keep its short text. Widened to a double, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(Stored(file, "f")->json, R"({"value":0.1})");
    EXPECT_EQ(Stored(file, "l")->json, R"({"value":9223372036854775807})");
    EXPECT_EQ(Stored(file, "s")->json, "{\"value\":\"say \\\"hi\\\"\\n\xE4\xBD\xA0\xE5\xA5\xBD\"}");
    // Flush ran before the record was written.
    EXPECT_EQ(Stored(file, "audio")->json, R"({"VolumeDatas":[{"AudioType":0,"Volume":0.25},{"AudioType":1,"Volume":1.0}]})");

    Start();
    EXPECT_EQ(SaveController::GetSaveObject<SimpleBoolSave>("b")->Value(), true);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleFloatSave>("f")->Value(), 0.1f);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("i")->Value(), -7);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleLongSave>("l")->Value(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SaveController::GetSaveObject<SimpleStringSave>("s")->Value(), text);
    // The second volume is liveSound's default of 1.0, which Flush stored along with the changed
    // music volume.
    auto expected = std::vector<std::pair<int32_t, float>>{{0, 0.25f}, {1, 1.0f}};
    EXPECT_EQ(SaveController::GetSaveObject<VolumesSave>("audio")->volumeDatas, expected);
}

TEST_F(SaveControllerTest, ARecordNotRequestedKeepsItsStoredJson) {
    // The second record has a field that SimpleIntSave doesn't know. It survives only because the
    // text of a record nobody requests is carried over without being parsed into a type.
    WriteSaveFile({{"asked", R"({"value":1})"}, {"untouched", R"({"value":2,"future":[1,2]})"}});
    Start();
    SaveController::GetSaveObject<SimpleIntSave>("asked")->SetValue(5);
    SaveController::Save(true, false);

    GlobalSave file = ReadSaveFile();
    ASSERT_EQ(file.saveObjectsList.size(), 2u);
    EXPECT_EQ(Stored(file, "asked")->json, R"({"value":5})");
    EXPECT_TRUE(Stored(file, "asked")->restored);
    EXPECT_EQ(Stored(file, "untouched")->json, R"({"value":2,"future":[1,2]})");
    // After a save this flag tells the two apart: true for the record requested in this run, false
    // for the one merely carried over.
    EXPECT_FALSE(Stored(file, "untouched")->restored);
}

TEST_F(SaveControllerTest, StoredJsonIsReadLeniently) {
    struct Case {
        const char* json;
        int32_t expected;
        const char* log;  // part of a logged message, or "" for none
    };
    // A rejected value leaves the default 0, so the log is what proves the rejection. For
    // 4294967296, which is 2^32, cutting to 32 bits would also give 0 and look the same.
    const Case cases[] = {
        {R"({"value":5,"unknown":true})", 5, ""},
        {R"({})", 0, ""},
        {"", 0, ""},  // a container saved before it had JSON
        {R"({"value":"5"})", 0, "does not fit the field"},
        {R"({"value":2.5})", 0, "does not fit the field"},
        {R"({"value":4294967296})", 0, "does not fit the field"},  // beyond int32
        {R"({"value":)", 0, "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteSaveFile({{"n", c.json}});
        Start();
        // Created after Start, whose own messages would break the check for an empty log. What is
        // captured comes from the request, which is when the record's text is parsed.
        LogCapture capture;
        EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("n")->Value(), c.expected);
        if (*c.log) {
            EXPECT_TRUE(capture.ContainsSubstring(c.log));
        } else {
            EXPECT_TRUE(capture.Entries().empty());
        }
    }
}

TEST_F(SaveControllerTest, AClearSaveIgnoresTheFile) {
    WriteSaveFile({{"n", R"({"value":9})"}});
    LogCapture capture;
    Start(0.0f, true);
    EXPECT_TRUE(capture.Contains("[Save Controller]: Created clear save!"));
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("n")->Value(), 0);
}

TEST_F(SaveControllerTest, EveryUnreadableFileIsKeptAsideAndNoneIsOverwritten) {
    GlobalSave one;
    one.saveObjectsList.push_back({NameHash("n"), R"({"value":9})", true, nullptr});
    // A well-formed file, used below to make one that is cut off halfway.
    const std::string valid = EncodeGlobalSave(one);
    // One kept by an earlier run, then three unreadable files in a row: each gets a name of its
    // own, and the one before it is still there, byte for byte.
    ASSERT_TRUE(WriteFileAtomically(folder_ / "save.unreadable", "an older one"));
    struct Case {
        const char* what;
        std::string bytes;
        const char* keptAs;
    };
    // The order matters: save.unreadable is taken, so the first case gets .2, and each later case
    // finds the names before it in use and takes the next number.
    const Case cases[] = {
        {"garbage", "not a save at all", "save.unreadable.2"},
        {"empty file", "", "save.unreadable.3"},
        {"cut short", valid.substr(0, valid.size() / 2), "save.unreadable.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the good file that the previous case saved, so every start meets an unreadable
        // one.
        ASSERT_TRUE(WriteFileAtomically(SavePath(), c.bytes));
        LogCapture capture;
        Start();
        EXPECT_TRUE(capture.ContainsSubstring("cannot be read"));
        EXPECT_TRUE(capture.ContainsSubstring(std::string("it was kept as \"") + c.keptAs + "\""));
        EXPECT_EQ(capture.Entries().front().level, LogLevel::Error);
        EXPECT_TRUE(capture.Contains("[Save Controller]: Save is loaded!"));
        EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("n")->Value(), 0);

        SaveController::Save(true, false);
        // Compared after the save, to show that writing the new file left the kept copy alone.
        EXPECT_EQ(ReadWholeFile(folder_ / c.keptAs), c.bytes);
        EXPECT_EQ(ReadSaveFile().saveObjectsList.size(), 1u);
    }
    EXPECT_EQ(ReadWholeFile(folder_ / "save.unreadable"), "an older one");
    EXPECT_EQ(ReadWholeFile(folder_ / "save.unreadable.2"), "not a save at all");
}

TEST_F(SaveControllerTest, StartUpDeletesOnlyTheTemporaryFilesOfInterruptedWrites) {
    // A process id that runs no more: a child that has exited and been reaped.
    const pid_t gone = ::fork();
    // _exit ends the child without running exit handlers or flushing output buffers it inherited
    // from the test process.
    if (gone == 0) ::_exit(0);
    // Stops here if fork failed, since waiting for -1 would mean any child. The wait that follows
    // matters as well: an exited child keeps its process id until it is reaped.
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    WriteSaveFile({{"n", R"({"value":4})"}});
    // Four names that must go, matching the count in the log message below. In the last one, a
    // process id of 1234 would give 4294968530, whose low 32 bits are 1234 again.
    const std::vector<std::string> stale = {
        "save.tmp" + dead + "-0123456789abcdef",  // this build's name
        "save.tmp" + dead + "-17",                // an earlier build's name
        "settings.json.tmp" + dead + "-00000000000000ff",
        // No process has this id; cut to a pid_t it would name this very process.
        "save.tmp" + std::to_string((int64_t{1} << 32) + ::getpid()) + "-0123456789abcdef",
    };
    // Near misses that must stay: no process id, no suffix after the id, a suffix that is not a
    // number, or the id of a live process.
    const std::vector<std::string> kept = {
        "save", "save.unreadable", "notes.tmp", "save.tmp" + dead, "save.tmp" + dead + "-xyz",
        "save.tmp" + alive + "-0123456789abcdef",  // a running process may be writing it
        "save.tmp" + self + "-0123456789abcdef",   // so may another engine of this one
    };
    for (const std::string& name : stale) ASSERT_TRUE(WriteFileAtomically(folder_ / name, "partial"));
    for (const std::string& name : kept) {
        // This one already holds a real save, which the last check of the test reads; "other"
        // would make it unreadable.
        if (name == "save") continue;
        ASSERT_TRUE(WriteFileAtomically(folder_ / name, "other"));
    }
    fs::create_directory(folder_ / ("save.tmp" + dead + "-0000000000000001"));  // not a file

    LogCapture capture;
    Start();
    // The exact count also shows that the directory, whose name fits the pattern, was not counted
    // as removed.
    EXPECT_TRUE(capture.Contains("[Save Controller]: Removed 4 temporary files left by interrupted writes"));
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder_ / ("save.tmp" + dead + "-0000000000000001")));
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("n")->Value(), 4);
}

TEST_F(SaveControllerTest, ASaveTooLargeForTheFileIsNotWrittenAndTheLastFileStays) {
    Start();
    SaveController::GetSaveObject<SimpleIntSave>("n")->SetValue(3);
    SaveController::Save(true, false);
    const std::optional<std::string> before = ReadWholeFile(SavePath());
    ASSERT_TRUE(before);

    auto* big = SaveController::GetSaveObject<SimpleStringSave>("big");
    // The text alone fills the limit, so the JSON around it and the other record push the save
    // over.
    big->SetValue(std::string(kMaxSaveFileBytes, 'x'));
    // Changed while nothing can be written; the 4 has to turn up in the file once the save fits
    // again.
    SaveController::GetSaveObject<SimpleIntSave>("n")->SetValue(4);
    {
        LogCapture capture;
        SaveController::Save(true, false);
        SaveController::MarkAsSaveIsRequired();
        SaveController::Save(false, false);
        // Said once, not at every try.
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
        const std::string& message = capture.Entries()[0].message;
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // message.
        EXPECT_EQ(message.rfind("[Save Controller]: The save is too large to be written (", 0), 0u) << message;
        EXPECT_NE(message.find(" bytes, more than the " + std::to_string(kMaxSaveFileBytes) +
                               " a save file holds); the last file written is kept"),
                  std::string::npos)
            << message;
        EXPECT_FALSE(capture.Contains("[Save Controller]: Game is saved!"));
    }
    // The failed save leaves its mark set, which is why the unforced save further down writes
    // without a new one.
    EXPECT_TRUE(SaveController::IsSaveRequired());
    EXPECT_EQ(ReadWholeFile(SavePath()), before);

    // Once it fits again, it is written, and what was written reads back.
    big->SetValue("small");
    SaveController::Save(false, false);
    EXPECT_FALSE(SaveController::IsSaveRequired());
    Start();
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("n")->Value(), 4);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleStringSave>("big")->Value(), "small");
}

TEST_F(SaveControllerTest, ForeignRecordsKeepANullTextAndTheFileAsReadWhenItsTextIsNotUtf8) {
    GlobalSave stored;
    stored.saveObjectsList.push_back({1, "", false, nullptr, true});  // json null
    stored.saveObjectsList.push_back({2, R"({"value":"a<>"})", false, nullptr});
    stored.saveObjectsList.push_back({3, R"({"value":1})", false, nullptr});
    // The writer never writes bytes that are not UTF-8: a damaged file is made by hand.
    std::string original = EncodeGlobalSave(stored);
    // Three bytes replace three bytes, so any lengths stored in the encoded file remain right and
    // only the text is damaged.
    original.replace(original.find("a<>"), 3, "a\xFF\xC3");
    ASSERT_TRUE(WriteFileAtomically(SavePath(), original));

    {
        LogCapture capture;
        Start();
        EXPECT_TRUE(capture.ContainsSubstring("holds record text that is not UTF-8, which the next save writes repaired; "
                                              "the file as read was kept as \"save.not-utf8\""));
    }
    // This run sees the bytes as they were read.
    EXPECT_EQ(SaveController::GetGlobalSave()->saveObjectsList[1].json, "{\"value\":\"a\xFF\xC3\"}");
    SaveController::Save(true, false);

    // The copy set aside has to equal the damaged file, because the save just made has replaced
    // those bytes in the main file.
    EXPECT_EQ(ReadWholeFile(folder_ / "save.not-utf8"), original);
    GlobalSave file = ReadSaveFile();
    ASSERT_EQ(file.saveObjectsList.size(), 3u);
    EXPECT_TRUE(file.saveObjectsList[0].jsonIsNull);
    // Each bad byte becomes one U+FFFD, encoded as EF BF BD. FF never occurs in UTF-8, and C3
    // needs a continuation byte but is followed by a quote.
    EXPECT_EQ(file.saveObjectsList[1].json, "{\"value\":\"a\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_FALSE(file.saveObjectsList[2].jsonIsNull);

    // Requested, a null record starts with its defaults and is stored with its text from then on.
    Start();
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>(1)->Value(), 0);
    SaveController::Save(true, false);
    EXPECT_FALSE(ReadSaveFile().saveObjectsList[0].jsonIsNull);
    EXPECT_EQ(ReadSaveFile().saveObjectsList[0].json, R"({"value":0})");
}

TEST_F(SaveControllerTest, PlayTimeAccumulatesAcrossFlushesAndRuns) {
    now_ = 10.0f;
    Start();
    EXPECT_EQ(SaveController::GetGlobalSave()->time, 10.0f);
    now_ = 25.0f;
    SaveController::Save(true, false);
    GlobalSave file = ReadSaveFile();
    // 25 - 10 = 15: play time counts from the moment of Init, not from zero.
    EXPECT_EQ(file.gameTime, 15.0f);
    EXPECT_EQ(file.time, 25.0f);
    EXPECT_EQ(file.lastFlushTime, 25.0f);
    EXPECT_EQ(file.lastExitTime, kExitTime);

    now_ = 100.0f;  // the next run starts its own clock
    Start();
    now_ = 130.0f;
    SaveController::Save(true, false);
    // The 15 stored before plus 130 - 100 = 30 from this run; the jump from 25 to 100 between the
    // runs is not counted.
    EXPECT_EQ(ReadSaveFile().gameTime, 45.0f);

    now_ = 0.0f;  // an override replaces the time base, the source still advances it
    Start(0.0f, false, 500.0f);
    now_ = 5.0f;
    SaveController::Save(true, false);
    // The base of 500 plus the 5 the source advanced. Play time grows by the same 5, from 45 to
    // 50, so the override doesn't inflate it.
    EXPECT_EQ(ReadSaveFile().time, 505.0f);
    EXPECT_EQ(ReadSaveFile().gameTime, 50.0f);
}

TEST_F(SaveControllerTest, AutoSaveWritesOnlyWhenDueAndRequired) {
    FakeWrapper& wrapper = UseFakeWrapper(true);
    Start(5.0f);
    SaveController::GetSaveObject<SimpleIntSave>("n")->SetValue(3);
    SaveController::MarkAsSaveIsRequired();
    SaveController::Tick(4.9f);
    // Without this wait, a write wrongly started in the background might not have reached the
    // wrapper yet and the check would pass by luck.
    SaveController::WaitForPendingWrite();
    EXPECT_EQ(wrapper.Written().size(), 0u);
    // 4.9 + 0.2 = 5.1 passes the delay of 5, so ticks add up across calls.
    SaveController::Tick(0.2f);
    SaveController::WaitForPendingWrite();
    EXPECT_EQ(wrapper.Written().size(), 1u);
    SaveController::Tick(5.0f);  // due again, but nothing changed
    SaveController::WaitForPendingWrite();
    EXPECT_EQ(wrapper.Written().size(), 1u);
    EXPECT_EQ(Stored(ReadSaveFile(), "n")->json, R"({"value":3})");
}

TEST_F(SaveControllerTest, FocusLossWritesInTheBackgroundAndReportsWhenDone) {
    FakeWrapper& wrapper = UseFakeWrapper(true);
    Start();
    SaveController::GetSaveObject<SimpleIntSave>("n")->SetValue(1);
    SaveController::MarkAsSaveIsRequired();
    wrapper.Hold();
    LogCapture capture;
    SaveController::OnApplicationFocusLost();
    wrapper.WaitUntilWriting();
    // Gives the controller a chance to report while the write is still held; it must not announce
    // a save that is not on disk.
    SaveController::Tick(0.0f);
    EXPECT_FALSE(capture.Contains("[Save Controller]: Game is saved!"));  // not written yet
    wrapper.Release();
    // Has to come after Release: quitting is expected to leave the write finished, which a held
    // one can never be.
    SaveController::OnApplicationQuit();
    EXPECT_TRUE(capture.Contains("[Save Controller]: Game is saved!"));
    EXPECT_EQ(Stored(ReadSaveFile(), "n")->json, R"({"value":1})");
}

// The main thread goes on changing records while a write runs: each write carries the values
// of its own Save call, writes never overlap, and of two waiting writes only the newer runs.
TEST_F(SaveControllerTest, BackgroundWritesUseTheValuesOfTheirSaveAndNeverOverlap) {
    FakeWrapper& wrapper = UseFakeWrapper(true);
    Start();
    auto* record = SaveController::GetSaveObject<SimpleIntSave>("n");
    // Returns the decoder's error in place of the JSON when the bytes are unreadable, so a failed
    // comparison shows the cause.
    auto valueIn = [](const std::string& bytes) {
        GlobalSaveDecodeResult decoded = DecodeGlobalSave(bytes);
        return decoded.save ? decoded.save->saveObjectsList.at(0).json : decoded.error;
    };

    wrapper.Hold();
    record->SetValue(1);
    SaveController::Save(true, true);
    // Makes sure the writer has taken the first save. If it were still waiting, the next one would
    // replace it and the value 1 would never be written.
    wrapper.WaitUntilWriting();
    record->SetValue(2);
    SaveController::Save(true, true);  // waits behind the first
    record->SetValue(3);
    SaveController::Save(true, true);  // replaces the waiting one
    record->SetValue(4);
    // A direct write waits for the writer too; released from another thread meanwhile.
    std::thread releaser([&] {
        // The pause makes it likely that the direct save is already waiting, but the result
        // doesn't depend on it: the order of the writes is the same if the release comes first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wrapper.Release();
    });
    // Blocks this thread until the held write and the one waiting behind it are done, so the
    // release has to come from another thread.
    SaveController::Save(true, false);
    releaser.join();
    SaveController::WaitForPendingWrite();

    std::vector<std::string> written = wrapper.Written();
    // Four saves give three writes: 1 was already running, 2 was replaced by 3 while waiting, and
    // 4 was written directly.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(valueIn(written[0]), R"({"value":1})");
    EXPECT_EQ(valueIn(written[1]), R"({"value":3})");
    EXPECT_EQ(valueIn(written[2]), R"({"value":4})");
    EXPECT_EQ(wrapper.MaxRunning(), 1);
    EXPECT_EQ(Stored(ReadSaveFile(), "n")->json, R"({"value":4})");
}

TEST_F(SaveControllerTest, AFailedWriteIsReportedAndTriedAgain) {
    // Both passes share one folder, but each has its own wrapper and engine. With threads off, a
    // save that allows the background is written directly.
    for (bool threads : {false, true}) {
        SCOPED_TRACE(threads ? "background" : "direct");
        FakeWrapper& wrapper = UseFakeWrapper(threads);
        Start();
        wrapper.SetFailing(true);
        LogCapture capture;
        SaveController::Save(true, true);
        SaveController::WaitForPendingWrite();
        EXPECT_TRUE(capture.ContainsSubstring("could not be written (disk full)"));
        EXPECT_FALSE(capture.Contains("[Save Controller]: Game is saved!"));
        EXPECT_TRUE(SaveController::IsSaveRequired());

        wrapper.SetFailing(false);
        // Not forced, so it writes only because the failure left the save marked as required.
        SaveController::Save(false, true);
        SaveController::WaitForPendingWrite();
        EXPECT_TRUE(capture.Contains("[Save Controller]: Game is saved!"));
        EXPECT_FALSE(SaveController::IsSaveRequired());
    }
}

TEST_F(SaveControllerTest, APendingBackgroundWriteFinishesWhenTheEngineGoes) {
    // Needs a process of its own, as the case is a program returning from main with a write still
    // pending. The helper's wrapper delays the write by 300 ms, so it is still unfinished when
    // main returns.
    Testing::ProcessResult run = Testing::RunProcess({LUMORA_SAVE_EXIT_HELPER, folder_.string()});
    // RunProcess returns after the helper has ended, so the file is final from here on. An exit
    // code of 127 means the helper could not be started, 2 that it got the wrong arguments.
    ASSERT_EQ(run.exitCode, 0);
    GlobalSave file = ReadSaveFile();
    const SavedDataContainer* stored = Stored(file, "exit");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->json, R"({"value":42})");
}

}  // namespace
}  // namespace Lumora
