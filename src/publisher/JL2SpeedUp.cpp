/*
 * Offers a reward video for activating an object. A click stores the reward on the shared bridge
 * and then requests the video; the bridge runs the callback later.
 */
#include "publisher/JL2SpeedUp.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "publisher/ADSS.h"

namespace Lumora {

void JL2SpeedUp::Describe(FieldBuilder<JL2SpeedUp>& fields) { fields.Field("obj", &JL2SpeedUp::obj_); }

void JL2SpeedUp::Start() {
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button) {
        Log::Error("[JL2SpeedUp]: \"" + GetGameObject().GetPath() + "\" has no Button");
        return;
    }
    Ref<JL2SpeedUp> self(this);
    button->onClick.AddListener([self] {
        if (JL2SpeedUp* component = self.Get()) component->OnClick();
    });
}

void JL2SpeedUp::OnClick() {
    ADSS& bridge = ADSS::Ins(GetWorld());
    Ref<GameObject> target = obj_;
    // Set before the request so that it is in place whenever the reward comes; it replaces any
    // callback stored earlier. It captures the target, not this component, so the reward does not
    // depend on the button still existing.
    bridge.rewardCallback = [target] {
        if (GameObject* object = target.Get()) object->SetActive(true);
    };
    bridge.ShowAD_JL();
}

}  // namespace Lumora
