#pragma once

#include "core/audio/AudioController.h"
#include "core/save/SaveController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A loaded, empty save in a temporary data folder, a silent back end with a hand-driven clock,
// and the audio controller as at process start.
class AudioTest : public ::testing::Test {
protected:
    static constexpr int kRate = 8000;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-audio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        DataFolder::SetOverride(folder_);
        LoadSave();
        AudioController::ResetForTests();
        AudioController::SetBackend(&backend_);
        AudioController::SetClock([this] { return now_; });
    }
    void TearDown() override {
        AudioController::ResetForTests();
        SaveController::Shutdown();
        DataFolder::ClearOverride();
        std::filesystem::remove_all(folder_);
    }

    void LoadSave() {
        LogCapture quiet;  // a first load warns that there is no file yet
        SaveController::Init(0.0f, false);
    }

    // A clip of the given length.
    AudioClip AddClip(const std::string& name, float seconds) {
        const std::vector<float> samples(static_cast<size_t>(seconds * kRate), 0.5f);
        return AudioClip::Register(backend_, name, samples, kRate);
    }

    // The one-shots the back end was asked for since the last look.
    std::vector<SilentAudioBackend::Call> TakeOneShots() {
        std::vector<SilentAudioBackend::Call> plays;
        for (const auto& call : backend_.Calls()) {
            if (call.type == SilentAudioBackend::CallType::PlayOneShot) plays.push_back(call);
        }
        backend_.ClearCalls();
        return plays;
    }

    std::filesystem::path folder_;
    SilentAudioBackend backend_;
    double now_ = 0.0;
};

}  // namespace Lumora::Testing
