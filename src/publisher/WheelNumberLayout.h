#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Lumora {

template <class T>
class FieldBuilder;
class GameObject;

// The ring of number labels on a wheel's face, laid out once when the scene starts: label i + 1
// stands at i × 360 / numberCount degrees clockwise from straight above wheelCenter, radius away,
// with its up direction pointing out from the centre. Each label is an instance of
// numberTemplate under this object; the first text among its objects gets the number. On a UI
// face the radius is in canvas units and the labels are placed by their anchored positions.
// Authored: wheelCenter, radius (2), numberCount (8), numberTemplate.
class WheelNumberLayout : public Component {
public:
    WheelNumberLayout() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<WheelNumberLayout>& fields);

    void ArrangeNumbersAroundWheel();

    float GetRadius() const { return radius_; }
    int GetNumberCount() const { return numberCount_; }

protected:
    void Start() override { ArrangeNumbersAroundWheel(); }

private:
    Ref<GameObject> wheelCenter_;
    float radius_ = 2.0f;
    int32_t numberCount_ = 8;
    TemplateRef numberTemplate_;
};

}  // namespace Lumora
