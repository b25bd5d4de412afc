#pragma once

#include "../../game/flow-spine/GameFlowFixture.h"

#include "game/economy/CurrencyController.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTesting.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// The real Game scene, driven through its buttons, with a few verbs for the pages' tests.
class PagesFixture : public GameFlowFixture {
protected:
    static constexpr const char* kPlay = "Game UI/Main Menu/Play Button";
    static constexpr const char* kPause = "Game UI/Pause/Pause Button";
    static constexpr const char* kPauseMenu = "Game UI/Pause/Pause Menu";
    static constexpr const char* kResume = "Game UI/Pause/Pause Menu/Resume";
    static constexpr const char* kBackToMenu = "Game UI/Pause/Pause Menu/Back To Menu";
    static constexpr const char* kContinue = "Game UI/Game Over/Continue";
    static constexpr const char* kGameOverNoThanks = "Game UI/Game Over/No Thanks";
    static constexpr const char* kMultiply = "Game UI/Complete/Safe Area/Multiply";
    static constexpr const char* kCompleteNoThanks = "Game UI/Complete/No Thanks";

    GameObject* Find(const char* path) { return GetWorld().FindObject(path); }
    bool ActiveSelf(const char* path) {
        GameObject* object = Find(path);
        return object && object->IsActiveSelf();
    }
    bool Click(const char* path) { return ClickObject(GetWorld(), path); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The host calls since the last ClearCalls, as "ShowAD_JL()".
    std::vector<std::string> HostCalls() const {
        std::vector<std::string> calls;
        for (const auto& call : host->Calls()) calls.push_back(call.Describe());
        return calls;
    }
    // From now on every reward video the game asks for is reported as watched.
    void HostRewardsVideos() { host->SetReply("ShowAD_JL", HostMessage{"ADSS", "RVCallBack", ""}); }

    static int32_t Money() { return CurrencyController::Get(CurrencyType::Money); }
};

}  // namespace Lumora::Testing
