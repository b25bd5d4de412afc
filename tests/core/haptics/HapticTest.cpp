/*
 * Drives the static Haptic service against a vibrator that records its calls, and compares those
 * calls with what a device of a given API level should be sent. A test normally loads the save
 * first, then installs a wrapper and initialises Haptic, because Init reads the on/off switch from
 * the save. The tests at the end leave out or break one of these steps. Engine, save and Haptic
 * are reached through static calls, so the fixture's engine must be alive while they run.
 */
#include "core/haptics/Haptic.h"

#include "core/haptics/RecordingVibrator.h"
#include "core/haptics/VibratorHapticWrapper.h"
#include "core/save/SaveController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

using Call = RecordingVibrator::Call;
using CallType = RecordingVibrator::CallType;

// An engine on a temporary data folder, its save not loaded yet and Haptic not started.
class HapticTest : public ::testing::Test {
protected:
    // Only the engine is made here; loading the save and starting Haptic are left to the tests,
    // since some of them depend on a step being left out.
    void SetUp() override {
        NewEngine();
    }
    void TearDown() override {
        engine_.reset();
    }

    // A new run on the same data folder.
    void NewEngine() {
        // The old engine goes first. Assigning the new one alone would build it while the old one
        // was still alive on the same folder.
        engine_.reset();
        EngineSettings settings;
        settings.dataFolder = folder_;
        engine_ = std::make_unique<Engine>(settings);
    }

    void LoadSave() {
        LogCapture quiet;  // the first load warns that there is no file yet
        SaveController::Init(0.0f, false);
    }

    // Installs a recording vibrator of the given API level and initialises Haptic.
    RecordingVibrator& StartHaptic(int32_t sdkVersion) {
        // Shared between the wrapper and the fixture, so the returned reference stays valid at
        // least until the next StartHaptic.
        auto vibrator = std::make_shared<RecordingVibrator>(sdkVersion);
        vibrator_ = vibrator;
        // The wrapper has to be in place before Init, which otherwise reports an unsupported
        // platform.
        Haptic::SetWrapper(std::make_unique<VibratorHapticWrapper>(vibrator));
        Haptic::Init();
        vibrator->ClearCalls();  // Connect
        return *vibrator;
    }

    // Declared first: folder_ takes its path from it, and the engine is destroyed before the
    // folder object.
    const Testing::ScratchFolder scratch_{"haptic"};
    const fs::path folder_ = scratch_.Path();
    std::shared_ptr<RecordingVibrator> vibrator_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(HapticTest, WithoutWrapperInitWarnsAndEveryPlayIsANoOp) {
    LoadSave();
    LogCapture capture;
    Haptic::Init();
    EXPECT_TRUE(capture.Contains("[Haptic]: Unsupported platform"));
    EXPECT_FALSE(Haptic::IsInitialized());
    EXPECT_TRUE(Haptic::IsActive());  // a new player's switch is on
    Haptic::Play(Haptic::HAPTIC_HARD);
    Haptic::Play(Haptic::PATTERN_LIGHT);
    Haptic::RegisterPattern({"other", {{1.0f, 0.0f, 0.0f, 0.1f}}});
    // The one entry is the warning from Init; the plays and the registration add nothing to the
    // log.
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(HapticTest, InitConnectsAndRegistersTheLightPattern) {
    LoadSave();
    auto vibrator = std::make_shared<RecordingVibrator>(26);
    Haptic::SetWrapper(std::make_unique<VibratorHapticWrapper>(vibrator));
    Haptic::Init();
    EXPECT_TRUE(Haptic::IsInitialized());
    EXPECT_EQ(vibrator->Calls(), (std::vector<Call>{{CallType::Connect, {}, {}, 0}}));

    vibrator->ClearCalls();
    Haptic::Play("light");
    // Played by its id without the test registering it, which shows that Init did. It is one buzz
    // of 300 ms at full amplitude.
    EXPECT_EQ(vibrator->Calls(), (std::vector<Call>{{CallType::Waveform, {300}, {255}, -1}}));
}

TEST_F(HapticTest, PresetsUseAmplitudeFromApiLevel26AndPlainCallsBefore) {
    // HapticData holds seconds, then intensity: {0.2, 1.0} becomes 200 ms at amplitude 255.
    // Android takes an amplitude only from API 26 on, so the older levels expect an empty
    // amplitude list and keep just the duration.
    const struct {
        int32_t sdkVersion;
        HapticData data;
        Call expected;
    } cases[] = {
        {26, Haptic::HAPTIC_LIGHT, {CallType::OneShot, {50}, {1}, 0}},
        {26, Haptic::HAPTIC_MEDIUM, {CallType::OneShot, {80}, {102}, 0}},
        {33, Haptic::HAPTIC_HARD, {CallType::OneShot, {120}, {153}, 0}},
        {26, {0.2f, 1.0f}, {CallType::OneShot, {200}, {255}, 0}},
        {25, Haptic::HAPTIC_LIGHT, {CallType::LegacyVibrate, {50}, {}, 0}},
        {21, Haptic::HAPTIC_HARD, {CallType::LegacyVibrate, {120}, {}, 0}},
    };
    LoadSave();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "API " << c.sdkVersion << ", " << c.data.duration << " s");
        RecordingVibrator& vibrator = StartHaptic(c.sdkVersion);
        Haptic::Play(c.data);
        EXPECT_EQ(vibrator.Calls(), (std::vector<Call>{c.expected}));
    }
}

TEST_F(HapticTest, NonPositiveDurationPlaysNothing) {
    LoadSave();
    RecordingVibrator& vibrator = StartHaptic(26);
    Haptic::Play(0.0f, 1.0f);
    Haptic::Play(-0.1f, 1.0f);
    // NaN compares false with every number, so a plain check for a duration <= 0 would let it
    // through.
    Haptic::Play(std::nanf(""), 1.0f);
    Haptic::Play(HapticData{0.0f, 1.0f});
    EXPECT_TRUE(vibrator.Calls().empty());
}

TEST_F(HapticTest, PatternPlaysAsWaveformOrAsLegacyAlternation) {
    // An event is intensity, sharpness, start and duration, with the start counted from the
    // beginning of the pattern. The first buzz ends at 0.1 s and the second starts at 0.3 s, which
    // makes the 200 ms pause. The legacy list opens with a pause, hence its leading 0.
    const HapticPattern twoBuzzes{"two", {{1.0f, 0.0f, 0.0f, 0.1f}, {1.0f, 0.0f, 0.3f, 0.1f}}};
    const struct {
        int32_t sdkVersion;
        Call expected;
    } cases[] = {
        {26, {CallType::Waveform, {100, 200, 100}, {255, 0, 255}, -1}},  // 100 on, 200 off, 100 on
        {25, {CallType::LegacyPattern, {0, 100, 200, 100}, {}, -1}},     // the same, as off/on pairs
    };
    LoadSave();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sdkVersion);
        RecordingVibrator& vibrator = StartHaptic(c.sdkVersion);
        // Every round installs a new wrapper, and the pattern is registered anew before it is
        // played.
        Haptic::RegisterPattern(twoBuzzes);
        Haptic::Play(twoBuzzes);
        EXPECT_EQ(vibrator.Calls(), (std::vector<Call>{c.expected}));
    }
}

TEST_F(HapticTest, OnlyTheFirstValidRegistrationOfAnIdPlays) {
    LoadSave();
    RecordingVibrator& vibrator = StartHaptic(26);
    LogCapture capture;
    Haptic::Play("never registered");
    // Had this replaced the first registration, the play below would record 1000 ms at amplitude
    // 128 instead of 300 ms at 255.
    Haptic::RegisterPattern({"light", {{0.5f, 0.0f, 0.0f, 1.0f}}});  // taken at Init
    Haptic::RegisterPattern({"broken", {{0.5f, 0.0f, 0.0f, -1.0f}}});
    Haptic::Play("light");
    Haptic::Play("broken");
    EXPECT_EQ(vibrator.Calls(), (std::vector<Call>{{CallType::Waveform, {300}, {255}, -1}}));
    EXPECT_TRUE(capture.Contains(
        "[Haptic]: Pattern with ID broken is not registered: event 0 has a negative or non-finite start or duration"));
}

TEST_F(HapticTest, SwitchingOffSilencesEveryPlayAndSurvivesARestart) {
    LoadSave();
    RecordingVibrator& vibrator = StartHaptic(26);
    // Switched on before the state changes, for the log message checked below.
    Haptic::SetVerboseLogging(true);
    std::vector<bool> raised;
    const int id = Haptic::AddStateChangedListener([&](bool active) { raised.push_back(active); });
    // A listener that leaves while it is called must not disturb the others.
    int selfRemoving = 0;
    selfRemoving = Haptic::AddStateChangedListener([&](bool) { Haptic::RemoveStateChangedListener(selfRemoving); });

    LogCapture capture;
    Haptic::SetActive(false);
    EXPECT_EQ(raised, (std::vector<bool>{false}));
    EXPECT_TRUE(capture.Contains("[Haptic]: Haptic state changed: Disabled"));
    // Changing the switch marks the save as needing to be written; the write itself comes with
    // Save below.
    EXPECT_TRUE(SaveController::IsSaveRequired());
    // The four ways to play are tried in turn: preset, plain numbers, pattern and pattern id.
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    Haptic::Play(0.5f, 1.0f);
    Haptic::Play(Haptic::PATTERN_LIGHT);
    Haptic::Play("light");
    EXPECT_TRUE(vibrator.Calls().empty());

    {
        LogCapture quiet;
        SaveController::Save(false, false);
    }
    const SavedDataContainer* stored = SaveController::GetGlobalSave()->saveObjectsList.data();
    // An ASSERT, as stored must not be read when the list is empty.
    ASSERT_EQ(SaveController::GetGlobalSave()->saveObjectsList.size(), 1u);
    EXPECT_EQ(stored->hash, NameHash("haptic"));
    EXPECT_EQ(stored->json, R"({"IsActive":false})");

    Haptic::RemoveStateChangedListener(id);
    Haptic::SetActive(false);
    EXPECT_EQ(raised, (std::vector<bool>{false}));  // removed listeners hear nothing

    // The next run reads the switch back.
    NewEngine();
    // Before StartHaptic, whose Init takes the switch from the loaded save.
    LoadSave();
    RecordingVibrator& next = StartHaptic(26);
    EXPECT_FALSE(Haptic::IsActive());
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    EXPECT_TRUE(next.Calls().empty());
    Haptic::SetActive(true);
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    // Only the play after switching on again is recorded; the one before left no trace.
    EXPECT_EQ(next.Calls(), (std::vector<Call>{{CallType::OneShot, {50}, {1}, 0}}));
}

TEST_F(HapticTest, WithoutTheSaveTheSwitchStartsOnAndStillWorks) {
    LogCapture capture;
    // With no LoadSave before it, Init finds no save record and falls back to a switch that is on.
    RecordingVibrator& vibrator = StartHaptic(26);
    EXPECT_TRUE(capture.Contains("Save controller has not been initialized"));
    EXPECT_TRUE(capture.ContainsSubstring("[Haptic]: The \"haptic\" save record is not available"));
    EXPECT_TRUE(Haptic::IsActive());
    Haptic::SetActive(false);
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    EXPECT_TRUE(vibrator.Calls().empty());
    // Without a record the change lives in memory only, so there is nothing to save.
    EXPECT_FALSE(SaveController::IsSaveRequired());
}

TEST_F(HapticTest, DeviceFailuresAreLoggedAndSwallowed) {
    LoadSave();
    {
        SCOPED_TRACE("the vibrator service cannot be reached");
        auto vibrator = std::make_shared<RecordingVibrator>(26);
        // Set before Init, so that connecting itself fails.
        vibrator->SetFailure("no such service");
        Haptic::SetWrapper(std::make_unique<VibratorHapticWrapper>(vibrator));
        LogCapture capture;
        Haptic::Init();
        EXPECT_TRUE(capture.Contains("[Haptic]: Failed to Initialize haptic module!"));
        EXPECT_TRUE(capture.Contains("no such service"));
        capture.Clear();
        // Drops what Init recorded, so the empty list below speaks for the plays alone.
        vibrator->ClearCalls();
        Haptic::Play(Haptic::HAPTIC_LIGHT);
        Haptic::Play("light");
        EXPECT_TRUE(vibrator->Calls().empty());
        EXPECT_TRUE(capture.Contains("[Haptic]: Failed to play haptic!"));
        EXPECT_TRUE(capture.Contains("the vibrator service is not available"));
    }
    {
        SCOPED_TRACE("a vibrate call fails");
        RecordingVibrator& vibrator = StartHaptic(26);
        // Set after StartHaptic, so connecting has worked and only the vibrate calls fail.
        vibrator.SetFailure("vibrate refused");
        LogCapture capture;
        Haptic::Play(Haptic::HAPTIC_LIGHT);
        Haptic::Play(Haptic::PATTERN_LIGHT);
        // One entry from each of the two plays: the cause is logged beside the message that says
        // what failed.
        EXPECT_EQ(capture.Count("vibrate refused"), 2u);
        EXPECT_TRUE(capture.Contains("[Haptic]: Failed to play haptic!"));
        EXPECT_TRUE(capture.Contains("[Haptic]: Failed to play pattern with ID: light!"));
    }
    {
        SCOPED_TRACE("an action throws");
        LogCapture capture;
        // The return type is spelled out because a body that only throws would be deduced as void.
        // Try turns the exception into two log entries and false.
        EXPECT_FALSE(BaseHapticWrapper::Try([]() -> HapticError { throw std::runtime_error("boom"); }, "Bad"));
        EXPECT_TRUE(capture.Contains("[Haptic]: Bad"));
        EXPECT_TRUE(capture.Contains("boom"));
        // A default HapticError means success, so the message is not needed.
        EXPECT_TRUE(BaseHapticWrapper::Try([] { return HapticError{}; }, "unused"));
    }
}

}  // namespace
}  // namespace Lumora
