#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// A button whose reward video switches an object on.
class JL2SpeedUp : public Component {
public:
    JL2SpeedUp() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<JL2SpeedUp>& fields);

    // Sets the bridge's reward to activating obj, then asks for the reward video.
    void OnClick();
    GameObject* GetObj() const { return obj_.Get(); }

protected:
    // Binds the Button on its object to OnClick.
    void Start() override;

private:
    Ref<GameObject> obj_;
};

}  // namespace Lumora
