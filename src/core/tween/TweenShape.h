#pragma once

#include "core/tween/Ease.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <string>
#include <variant>

namespace Lumora {

// What a tween drives. The engine owns one per case; the `from` values of targets are read when
// the case starts moving (after its delay), so a caller may set a start value just before or just
// after starting the tween. Targets are weak: a destroyed target ends its case quietly.
namespace TweenShapes {

// Delayed calls: nothing moves, the completion event is the point.
struct None {};

// Next-frame calls: completes after a number of ticks of its list.
struct Frames {
    int remaining = 1;
};

struct Float {
    float from = 0.0f;
    float to = 0.0f;
    std::function<void(float)> callback;
};

struct Scale {
    Ref<GameObject> target;
    Vec3 to;
    Vec3 from;
};

// To `first` over the first part of the duration with the case's easing, then to `second` with
// `secondEase`. `split` is the first part's share of the duration.
struct PushScale {
    Ref<GameObject> target;
    Vec3 first;
    Vec3 second;
    float split = 0.5f;
    Ease::Type secondEase = Ease::Linear;
    Vec3 from;
};

// Swings from `low` to `high` (the case's easing) and back (`downEase`), each swing taking the
// case's duration, until killed. Completing it leaves the target at `low`.
struct PingPongScale {
    Ref<GameObject> target;
    Vec3 low;
    Vec3 high;
    Ease::Type downEase = Ease::Linear;
};

struct Move {
    Ref<GameObject> target;
    Vec3 to;
    Vec3 from;
};

struct LocalMoveZ {
    Ref<GameObject> target;
    float to = 0.0f;
    float from = 0.0f;
};

struct LocalRotate {
    Ref<GameObject> target;
    Quat to;
    Quat from;
};

// A colour written through a setter; `owner` (when set) is the object the setter writes into.
struct ColorSetter {
    Ref<const Object> owner;
    bool hasOwner = false;
    std::function<void(const Color&)> setter;
    Color from;
    Color to;
};

// A named colour of a renderer's material ("_EmissionColor").
struct MaterialColor {
    Ref<MeshRenderer> renderer;
    std::string property;
    Color to;
    Color from;
};

struct GraphicAlpha {
    Ref<Graphic> graphic;
    float to = 0.0f;
    float from = 0.0f;
};

struct CanvasGroupAlpha {
    Ref<CanvasGroup> group;
    float to = 0.0f;
    float from = 0.0f;
};

struct AnchoredPosition {
    Ref<RectTransform> rect;
    Vec2 to;
    Vec2 from;
};

}  // namespace TweenShapes

using TweenShape = std::variant<TweenShapes::None, TweenShapes::Frames, TweenShapes::Float, TweenShapes::Scale,
                                TweenShapes::PushScale, TweenShapes::PingPongScale, TweenShapes::Move,
                                TweenShapes::LocalMoveZ, TweenShapes::LocalRotate, TweenShapes::ColorSetter,
                                TweenShapes::MaterialColor, TweenShapes::GraphicAlpha, TweenShapes::CanvasGroupAlpha,
                                TweenShapes::AnchoredPosition>;

}  // namespace Lumora
