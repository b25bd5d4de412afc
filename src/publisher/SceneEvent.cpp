#include "publisher/SceneEvent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void SceneCall::Describe(FieldBuilder<SceneCall>& fields) {
    fields.Field("target", &SceneCall::target).Field("method", &SceneCall::method).Field("argument", &SceneCall::argument);
}

void SceneEvent::Invoke() const {
    // A copy: a listener may destroy what holds this event.
    const std::vector<SceneCall> listeners = calls;
    for (const SceneCall& call : listeners) {
        GameObject* target = call.target.Get();
        if (!target) continue;
        bool handled = false;
        // By index and weakly: a call may add or destroy components of its target.
        const Ref<GameObject> object(target);
        for (size_t i = 0; object && i < object->GetComponents().size(); ++i) {
            Component& component = *object->GetComponents()[i];
            if (!component.IsDestroyed() && component.OnMessage(call.method, call.argument)) handled = true;
        }
        if (!handled) {
            Log::Warning("[SceneEvent]: \"" + (object ? object->GetPath() : std::string("<destroyed>")) + "\" has no " +
                         call.method + " to call");
        }
    }
}

}  // namespace Lumora
