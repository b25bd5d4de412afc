/*
 * Ties an authored list of calls to the component's destruction.
 */
#include "publisher/OnDestoryEvent.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void OnDestoryEvent::Describe(FieldBuilder<OnDestoryEvent>& fields) {
    // Content holds a plain list of calls; the converter moves it into the SceneEvent that
    // OnDestroy invokes.
    fields.FieldAs<std::vector<SceneCall>>("ue", &OnDestoryEvent::ue_,
                                           [](std::vector<SceneCall> calls) { return SceneEvent{std::move(calls)}; });
}

void OnDestoryEvent::OnDestroy() { ue_.Invoke(); }

}  // namespace Lumora
