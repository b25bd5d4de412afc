#pragma once

#include "platform/scene/Component.h"
#include "publisher/SceneEvent.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// Raises its authored event ue when it is destroyed (with its object, a scene load or the end of
// the run included).
class OnDestoryEvent : public Component {
public:
    OnDestoryEvent() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<OnDestoryEvent>& fields);

    const SceneEvent& GetEvent() const { return ue_; }

protected:
    void OnDestroy() override;

private:
    SceneEvent ue_;
};

}  // namespace Lumora
