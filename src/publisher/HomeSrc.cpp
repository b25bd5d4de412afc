/*
 * Turns the stored level into a scene name and loads that scene, from either a button click or a
 * message; both paths end in StartGameScene.
 */
#include "publisher/HomeSrc.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

#include <cstdint>

namespace Lumora {

std::string HomeSrc::SceneName() const {
    Engine* engine = Engine::Of(GetWorld());
    // Without an engine the level counts as 0, so the name is "1"; a stored 4 gives "5".
    const int level = engine ? engine->GetStoredSettings().GetInt("Level", 0) : 0;
    // Wide, so that a stored maximum does not overflow.
    return std::to_string(static_cast<int64_t>(level) + 1);
}

void HomeSrc::StartGameScene() {
    if (Engine* engine = Engine::Of(GetWorld())) engine->LoadScene(SceneName());
}

bool HomeSrc::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method != "开始游戏") return false;
    StartGameScene();
    return true;
}

void HomeSrc::Start() {
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button) return;
    // The button may outlive this component, so the listener checks the Ref before using it.
    Ref<HomeSrc> self(this);
    button->onClick.AddListener([self] {
        if (HomeSrc* component = self.Get()) component->StartGameScene();
    });
}

}  // namespace Lumora
