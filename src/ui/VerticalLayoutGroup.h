#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

template <class T>
class FieldBuilder;
class Canvas;

// Stacks the active children of its object from the top down: the first sits paddingTop below
// the top edge, each next one `spacing` below the one before. A child keeps its authored height
// and its horizontal anchors; its vertical anchors and pivot are set to the top edge. Inactive
// children take no room. Laid out after every frame's updates, so rows shown, hidden or resized
// move the others at once (not while its page's canvas is off). Authored:
//     { "type": "VerticalLayoutGroup", "paddingTop": 20, "paddingBottom": 20, "spacing": 10 }
class VerticalLayoutGroup : public Component {
public:
    VerticalLayoutGroup() : Component(kTickLateUpdate) {}
    static void Describe(FieldBuilder<VerticalLayoutGroup>& fields);

    float PaddingTop() const { return paddingTop_; }
    float PaddingBottom() const { return paddingBottom_; }
    float Spacing() const { return spacing_; }

    // Lays the children out now.
    void Rebuild();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float paddingTop_ = 0.0f;
    float paddingBottom_ = 0.0f;
    float spacing_ = 0.0f;
    Ref<Canvas> canvas_;  // the nearest canvas at or above it
};

}  // namespace Lumora
