#pragma once

#include "core/audio/AudioController.h"
#include "core/save/SaveController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// An engine on a temporary data folder with a loaded save (empty at first), and its audio
// controller on a silent back end with a hand-driven clock, not yet initialised.
class AudioTest : public ::testing::Test {
protected:
    static constexpr int kRate = 8000;

    void SetUp() override {
        Restart();
    }
    void TearDown() override {
        engine_.reset();
    }

    // A new run on the same data folder: a new engine, its save loaded, the audio controller
    // bound to the test's back end and clock.
    void Restart() {
        engine_.reset();
        EngineSettings settings;
        settings.dataFolder = folder_;
        engine_ = std::make_unique<Engine>(settings);
        {
            LogCapture quiet;  // a first load warns that there is no file yet
            SaveController::Init(0.0f, false);
        }
        AudioController::SetBackend(&backend_);
        AudioController::SetClock([this] { return now_; });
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

    const Testing::ScratchFolder scratch_{"audio"};
    const std::filesystem::path folder_ = scratch_.Path();
    SilentAudioBackend backend_;
    double now_ = 0.0;
    std::unique_ptr<Engine> engine_;
};

}  // namespace Lumora::Testing
