#pragma once

#include "core/tween/AnimationCurve.h"
#include "game/track/DropFallingStyle.h"

#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// How drops of one falling style are thrown: from offsetY above the spawn point to a spot about
// `radius` away, over fallTime seconds. The curves are authored as keys ("time", "value",
// "inTangent", "outTangent"); the vertical one shapes the arc (a dip below 0 lifts the item
// above its start before it comes down).
struct DropAnimation {
    DropFallingStyle fallStyle = DropFallingStyle::Default;
    std::vector<Keyframe> fallAnimationCurve;
    std::vector<Keyframe> fallYAnimationCurve;
    float fallTime = 0.5f;
    float offsetY = 0.5f;
    float radius = 1.0f;

    static void Describe(FieldBuilder<DropAnimation>& fields);
};

}  // namespace Lumora
