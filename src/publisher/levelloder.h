#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Lumora {

// Loads a scene by the level numbers the publisher's screens store: while the stored "level" is
// below 6, the scene at build index "level" (1 when the key is absent); from 6 on, the one at
// "THISLEVEL" (0 when absent). Its Start1 is for a control of the layout.
class levelloder : public Component {
public:
    static constexpr int kLastDirectLevel = 6;

    levelloder() : Component(kNoTicks) {}

    // The build index Start1 loads, from the stored settings.
    int BuildIndexToLoad() const;
    // Loads it (an index outside the build list is logged, nothing loads).
    void Start1();
    bool OnMessage(std::string_view method, const std::string& argument) override;
};

}  // namespace Lumora
