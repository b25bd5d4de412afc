#pragma once

#include "game/flow/IHostAdBridge.h"
#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Lumora {

class World;

// The host ad bridge: asks the activity that hosts the game to run its methods by name, and
// receives the host's report of a watched reward video (RVCallBack). Advertisements, reward
// videos, the privacy policy, more games and account deletion all belong to the host; the game
// shows none itself. A host that cannot be reached (no host at all off the phone) drops the
// request silently and the caller goes on.
//
// Persistent once created: the first use makes an object "ADSS" that survives scene loads; a
// bridge placed in a scene is found and used instead. The game reaches it as its IHostAdBridge
// (RegisterPublisherComponents installs Ins there).
class ADSS : public Component, public IHostAdBridge {
public:
    static constexpr std::string_view kRewardCallbackMethod = "RVCallBack";

    ADSS() : Component(kNoTicks) {}

    // The bridge of `world` through MyHelper::Create; evaluated at every use, never null.
    static ADSS& Ins(World& world);

    // "ShowAD_YS": the host's custom advertisement (level failed or completed, pause, eye
    // protection).
    void ShowCustomAd() override;
    // "ShowAD_JL": a reward video; set rewardCallback first.
    void ShowAD_JL() override;
    // "ShowAD_Panel": the panel advertisement.
    void ShowAD_Panel();
    // "ShowAD_Test".
    void ShowAD_Test();
    // "CleanPackageData": the host deletes the player's account data.
    void CleanPackageData();
    // "StartGame": a run starts (tap-to-play).
    void StartGame() override;
    // "GameExit": the host's exit dialog.
    void GameExit();

    // From the host: the reward was earned; runs rewardCallback when one is set. It stays set,
    // so a second report without a new request runs the same reward again.
    void RVCallBack();
    bool OnMessage(std::string_view method, const std::string& argument) override;

    // The channel the publisher's components share: a host method without arguments, and one
    // with (object name, callback method, value). Dropped when the world has no engine.
    static void SendToHost(World& world, std::string_view method);
    static void SendToHost(World& world, std::string_view method, std::string_view objectName,
                           std::string_view callbackMethod, std::string_view value);

protected:
    // With the desktop stand-in host: tells it where the reward report goes (this object) and
    // makes sure its advertisement overlay exists.
    void Awake() override;

private:
    void ShowAD(std::string_view adName);
};

}  // namespace Lumora
