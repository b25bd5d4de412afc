#pragma once

#include "platform/scene/Component.h"
#include "publisher/SceneEvent.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// The authored listeners of the Button on its object: each click invokes onClick. The screens'
// agree, refuse and close buttons reach the publisher's operations through it.
class ClickEvent : public Component {
public:
    ClickEvent() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<ClickEvent>& fields);

    const SceneEvent& OnClick() const { return onClick_; }

protected:
    // Binds the Button on its object (logged when there is none).
    void Start() override;

private:
    SceneEvent onClick_;
};

}  // namespace Lumora
