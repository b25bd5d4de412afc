#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// Stacks the active children of its object from the top down: the first sits paddingTop below
// the top edge, each next one `spacing` below the one before. A child keeps its authored height
// and its horizontal anchors; its vertical anchors and pivot are set to the top edge. Inactive
// children take no room. Laid out after every frame's updates, so rows shown, hidden or resized
// move the others at once. Authored:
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
    void LateUpdate() override { Rebuild(); }

private:
    float paddingTop_ = 0.0f;
    float paddingBottom_ = 0.0f;
    float spacing_ = 0.0f;
};

}  // namespace Lumora
