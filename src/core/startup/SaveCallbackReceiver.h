#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

class World;

// Lives on the hidden, persistent object "[SAVE CALLBACK RECIEVER]" that the save controller
// makes at Init: it runs the save controller's per-frame tick (auto-save on game time, reports of
// finished background writes). Focus loss and quit reach the save controller through the engine's
// listeners (see StartupModules).
class SaveCallbackReceiver : public Component {
public:
    static constexpr const char* kObjectName = "[SAVE CALLBACK RECIEVER]";

    // Makes the persistent object with its receiver in `world`.
    static SaveCallbackReceiver& Create(World& world);

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Lumora
