/*
 * Hides a button whose unlock is stored and otherwise makes its click ask for a reward video.
 * Control passes from the click to the ad bridge and returns through the reward callback, which
 * stores the unlock and runs InitCanvas again to take the hiding branch.
 */
#include "publisher/VideoBtn.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "publisher/ADSS.h"

namespace Lumora {

// The parent's name alone is the key, so buttons under parents of the same name share one unlock,
// and renaming a parent loses the stored one.
std::string VideoBtn::Key() const {
    const GameObject* parent = GetGameObject().GetParent();
    return parent ? parent->GetName() : std::string();
}

void VideoBtn::InitCanvas() {
    Engine* engine = Engine::Of(GetWorld());
    const std::string key = Key();
    if (!engine || key.empty()) {
        Log::Error("[VideoBtn]: \"" + GetGameObject().GetPath() + "\" needs a parent object (its key) and an engine");
        return;
    }
    if (engine->GetStoredSettings().GetInt(key, 0) == 1) {
        GetGameObject().SetActive(false);
        return;
    }
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button) {
        Log::Error("[VideoBtn]: \"" + GetGameObject().GetPath() + "\" has no Button");
        return;
    }
    Ref<VideoBtn> self(this);
    button->onClick.AddListener([self, key] {
        VideoBtn* videoButton = self.Get();
        if (!videoButton) return;
        World& world = videoButton->GetWorld();
        ADSS& bridge = ADSS::Ins(world);
        // The unlock is stored even when the button is gone by the time the reward arrives.
        bridge.rewardCallback = [&world, self, key] {
            // Stored before InitCanvas runs, which reads this value: in the other order the button
            // would stay and get a second click listener.
            if (Engine* owner = Engine::Of(world)) owner->GetStoredSettings().SetInt(key, 1);
            if (VideoBtn* target = self.Get()) target->InitCanvas();
        };
        bridge.ShowAD_JL();
    });
}

}  // namespace Lumora
