#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Lumora {

class RectTransform;

// Shows the turn of a UI wheel. The UI lays rectangles out from their anchors and draws no
// rotation, so a wheel whose object turns about its forward axis would look still: each frame
// this places the rectangles directly below it where that turn carries them, as the children of
// a turning object would be carried in the scene. Their own faces stay upright. A child's
// anchored position, as first seen, is its place on the unturned face.
class SpinningFace : public Component {
public:
    SpinningFace() : Component(kTickLateUpdate) {}

    // Where a place on the unturned face shows at a turn of `degrees` about the forward axis.
    static Vec2 Turn(Vec2 place, float degrees);

protected:
    void LateUpdate() override;

private:
    struct Slot {
        Ref<RectTransform> rect;
        Vec2 place;
    };
    void Rescan();

    std::vector<Slot> slots_;
    uint64_t scannedVersion_ = UINT64_MAX;
};

}  // namespace Lumora
