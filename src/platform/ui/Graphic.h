#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Lumora {

// Something drawn in a UI rectangle. A raycast target takes the pointer inside its rectangle,
// whatever its alpha (a clear image is the usual invisible touch area).
class Graphic : public Component {
public:
    // The fields every graphic authors; the concrete classes' Describe call it.
    template <class Builder>
    static void DescribeBase(Builder& fields) {
        fields.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
    }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace Lumora
