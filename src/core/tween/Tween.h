#pragma once

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <functional>
#include <string_view>

namespace Lumora {

class CanvasGroup;
class Graphic;
class MeshRenderer;
class Object;
class RectTransform;
class Transform;
class TweenEngine;

// The tween service: static operations on the current TweenEngine (the current engine's own,
// made on first use, unless a free-standing one lives on this thread). Every starter takes the
// duration, then the delay, whether the case runs on unscaled time (it then keeps going at time
// scale 0) and the list that ticks it. A starter on a destroyed target returns an empty case; a
// target destroyed later ends its case quietly, without the completion event. The engine's
// thread only.
class Tween {
public:
    static TweenEngine& Engine();

    static void Init(int frameListSize, int physicsStepListSize, int afterFrameListSize, bool systemLogs);

    // Calls `callback` once after `delay` seconds. A delay of 0 or less calls it at once, inside
    // this call, and returns an empty case.
    static TweenCase DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Update);
    // Calls `callback(value)` on every tick after `delay`, with the value eased from startValue
    // to resultValue over `time` seconds (the last call has resultValue for the built-in curves).
    static TweenCase DoFloat(float startValue, float resultValue, float time, std::function<void(float)> callback,
                             float delay = 0.0f, bool unscaledTime = false,
                             UpdateMethod updateMethod = UpdateMethod::Update);
    // Calls `callback` after `framesOffset` ticks of its list (at least one). A scaled case counts
    // only ticks on which scaled time moved.
    static TweenCase NextFrame(std::function<void()> callback, int framesOffset = 1, bool unscaledTime = false,
                               UpdateMethod updateMethod = UpdateMethod::Update);

    // Every case started between the two calls is gathered, so that a caller can kill them together.
    static void BeginTweenCaseCollection();
    static TweenCaseCollection EndTweenCaseCollection();

    // Local scale to a target.
    static TweenCase DOScale(Transform& transform, float scale, float time, float delay = 0.0f,
                             bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
    static TweenCase DOScale(Transform& transform, const Vec3& scale, float time, float delay = 0.0f,
                             bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
    // Local scale to firstScale over firstTime (firstEase, which SetEasing replaces), then to
    // secondScale over secondTime (secondEase). One case; it completes at the end of both.
    static TweenCase DOPushScale(Transform& transform, float firstScale, float secondScale, float firstTime,
                                 float secondTime, Ease::Type firstEase = Ease::Linear,
                                 Ease::Type secondEase = Ease::Linear, float delay = 0.0f, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Update);
    static TweenCase DOPushScale(Transform& transform, const Vec3& firstScale, const Vec3& secondScale,
                                 float firstTime, float secondTime, Ease::Type firstEase = Ease::Linear,
                                 Ease::Type secondEase = Ease::Linear, float delay = 0.0f, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Update);
    // Local scale swinging from firstScale to secondScale (firstEase) and back (secondEase),
    // `time` seconds per swing, until killed. Completing it leaves the scale at firstScale.
    static TweenCase DOPingPongScale(Transform& transform, float firstScale, float secondScale, float time,
                                     Ease::Type firstEase = Ease::Linear, Ease::Type secondEase = Ease::Linear,
                                     float delay = 0.0f, bool unscaledTime = false,
                                     UpdateMethod updateMethod = UpdateMethod::Update);
    // World position.
    static TweenCase DOMove(Transform& transform, const Vec3& position, float time, float delay = 0.0f,
                            bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
    // Local position along Z only.
    static TweenCase DOLocalMoveZ(Transform& transform, float z, float time, float delay = 0.0f,
                                  bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
    // Local rotation, by the shortest way, to Euler angles in degrees or to a rotation.
    static TweenCase DOLocalRotate(Transform& transform, const Vec3& eulerDegrees, float time, float delay = 0.0f,
                                   bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
    static TweenCase DOLocalRotate(Transform& transform, const Quat& rotation, float time, float delay = 0.0f,
                                   bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
    // A named colour of the renderer's material ("_EmissionColor"), from its value at the start.
    static TweenCase DOColor(MeshRenderer& renderer, std::string_view property, const Color& color, float time,
                             float delay = 0.0f, bool unscaledTime = false,
                             UpdateMethod updateMethod = UpdateMethod::Update);
    // A colour written through `setter`, from `from` to `to`. When `owner` is given the case ends
    // quietly once the owner is destroyed, so the setter never writes into a dead object.
    static TweenCase DOColor(const Object* owner, std::function<void(const Color&)> setter, const Color& from,
                             const Color& to, float time, float delay = 0.0f, bool unscaledTime = false,
                             UpdateMethod updateMethod = UpdateMethod::Update);

    // A UI graphic's colour alpha, or a canvas group's alpha, from its value at the start.
    static TweenCase DOFade(Graphic& graphic, float alpha, float time, float delay = 0.0f, bool unscaledTime = false,
                            UpdateMethod updateMethod = UpdateMethod::Update);
    static TweenCase DOFade(CanvasGroup& group, float alpha, float time, float delay = 0.0f,
                            bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
    // A UI rectangle's anchored position.
    static TweenCase DOAnchoredPosition(RectTransform& rect, const Vec2& position, float time, float delay = 0.0f,
                                        bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Update);
};

}  // namespace Lumora
