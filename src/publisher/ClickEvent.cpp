/*
 * Forwards clicks of the Button on the same object to the calls authored for it.
 */
#include "publisher/ClickEvent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace Lumora {

// Content authors a plain list of SceneCall, which the converter wraps into the SceneEvent that
// onClick_ holds.
void ClickEvent::Describe(FieldBuilder<ClickEvent>& fields) {
    fields.FieldAs<std::vector<SceneCall>>("onClick", &ClickEvent::onClick_,
                                           [](std::vector<SceneCall> calls) { return SceneEvent{std::move(calls)}; });
}

void ClickEvent::Start() {
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button) {
        Log::Error("[ClickEvent]: \"" + GetGameObject().GetPath() + "\" has no Button");
        return;
    }
    // A click after this component is gone finds an empty Ref and does nothing.
    Ref<ClickEvent> self(this);
    button->onClick.AddListener([self] {
        if (ClickEvent* component = self.Get()) component->onClick_.Invoke();
    });
}

}  // namespace Lumora
