#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Lumora {

// The home screen's start control (registered as "homeSrc"): loads the scene named after the
// stored int "Level" plus one. A Button on its object runs it; the message "开始游戏" too.
class HomeSrc : public Component {
public:
    HomeSrc() : Component(kNoTicks) {}

    // 开始游戏
    void StartGameScene();
    // "1" for a stored "Level" of 0 (or none).
    std::string SceneName() const;
    bool OnMessage(std::string_view method, const std::string& argument) override;

protected:
    void Start() override;
};

}  // namespace Lumora
