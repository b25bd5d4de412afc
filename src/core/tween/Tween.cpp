/*
 * Starts tweens on the current TweenEngine. A starter packs what is to change, the end value and
 * any second easing into one of the TweenShapes, then hands it to TweenEngine::Start with the
 * duration, delay, clock and update list, and returns the resulting TweenCase. Targets are held
 * through Ref handles that are tested before the start, so a destroyed target yields an empty
 * case. Some overloads only convert their arguments, such as a uniform scale or Euler angles, and
 * call the fuller version.
 */
#include "core/tween/Tween.h"

#include "core/tween/TweenEngine.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace Lumora {
namespace {

// A weak handle to the transform's object, or empty when it is already gone.
Ref<GameObject> TargetOf(Transform& transform) { return Ref<GameObject>(&transform.GetGameObject()); }

}  // namespace

// A TweenEngine reported by Current() wins over the engine's service. The choice is made anew on
// each call, so cases started at different times may land on different engines if the current one
// changes.
TweenEngine& Tween::Engine() {
    if (TweenEngine* current = TweenEngine::Current()) return *current;
    // The current engine's own, made on first use.
    return ::Lumora::Engine::CurrentService<TweenEngine>();
}

void Tween::Init(int frameListSize, int physicsStepListSize, int afterFrameListSize, bool systemLogs) {
    Engine().Init(frameListSize, physicsStepListSize, afterFrameListSize, systemLogs);
}

TweenCase Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime,
                             UpdateMethod updateMethod) {
    // Written as a negated comparison so that a NaN delay also takes this branch. The callback is
    // tested because calling an empty std::function throws.
    if (!(delay > 0.0f)) {
        if (callback) callback();
        return {};
    }
    // The wait is passed as the duration, with a start delay of 0: the shape changes nothing, and
    // the callback runs as the completion event when the time is up.
    return Engine()
        .Start(TweenShapes::None{}, delay, 0.0f, unscaledTime, updateMethod)
        .OnComplete(std::move(callback));
}

TweenCase Tween::DoFloat(float startValue, float resultValue, float time, std::function<void(float)> callback,
                         float delay, bool unscaledTime, UpdateMethod updateMethod) {
    return Engine().Start(TweenShapes::Float{startValue, resultValue, std::move(callback)}, time, delay, unscaledTime,
                          updateMethod);
}

TweenCase Tween::NextFrame(std::function<void()> callback, int framesOffset, bool unscaledTime,
                           UpdateMethod updateMethod) {
    // The duration is 0 because the shape counts ticks instead of seconds. A framesOffset of 0 or
    // -3 becomes 1, so the callback doesn't run inside this call.
    return Engine()
        .Start(TweenShapes::Frames{std::max(framesOffset, 1)}, 0.0f, 0.0f, unscaledTime, updateMethod)
        .OnComplete(std::move(callback));
}

// Begin and end each look up the engine, so the same TweenEngine must be current at both calls for
// the collection to be the one that was begun.
void Tween::BeginTweenCaseCollection() { Engine().BeginCollection(); }

TweenCaseCollection Tween::EndTweenCaseCollection() { return Engine().EndCollection(); }

TweenCase Tween::DOScale(Transform& transform, float scale, float time, float delay, bool unscaledTime,
                         UpdateMethod updateMethod) {
    return DOScale(transform, Vec3(scale, scale, scale), time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOScale(Transform& transform, const Vec3& scale, float time, float delay, bool unscaledTime,
                         UpdateMethod updateMethod) {
    Ref<GameObject> target = TargetOf(transform);
    if (!target) return {};
    // The current scale isn't read here; the last field, for the start value, is left at its
    // default. A caller may therefore still change the scale after this call and before a delayed
    // case begins.
    return Engine().Start(TweenShapes::Scale{target, scale, {}}, time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOPushScale(Transform& transform, float firstScale, float secondScale, float firstTime,
                             float secondTime, Ease::Type firstEase, Ease::Type secondEase, float delay,
                             bool unscaledTime, UpdateMethod updateMethod) {
    return DOPushScale(transform, Vec3(firstScale, firstScale, firstScale),
                       Vec3(secondScale, secondScale, secondScale), firstTime, secondTime, firstEase, secondEase,
                       delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOPushScale(Transform& transform, const Vec3& firstScale, const Vec3& secondScale, float firstTime,
                             float secondTime, Ease::Type firstEase, Ease::Type secondEase, float delay,
                             bool unscaledTime, UpdateMethod updateMethod) {
    Ref<GameObject> target = TargetOf(transform);
    if (!target) return {};
    // Negative times count as 0, so the split below stays within [0, 1].
    firstTime = std::max(firstTime, 0.0f);
    secondTime = std::max(secondTime, 0.0f);
    const float total = firstTime + secondTime;
    // With no time at all the case lands on the second scale on its first tick.
    const float split = total > 0.0f ? firstTime / total : 0.0f;
    // The two phases run as one case over the total time, and split is the share of the first.
    // With 0.1 and 0.3 seconds the total is 0.4 and split 0.25. firstEase goes in as the case's
    // own easing, which is why SetEasing replaces it, while secondEase travels in the shape.
    return Engine().Start(TweenShapes::PushScale{target, firstScale, secondScale, split, secondEase, {}}, total, delay,
                          unscaledTime, updateMethod, firstEase);
}

TweenCase Tween::DOPingPongScale(Transform& transform, float firstScale, float secondScale, float time,
                                 Ease::Type firstEase, Ease::Type secondEase, float delay, bool unscaledTime,
                                 UpdateMethod updateMethod) {
    Ref<GameObject> target = TargetOf(transform);
    if (!target) return {};
    // Both ends come from the caller, so this shape has no field for a start value, unlike Scale.
    // The duration given is that of one swing, not of the round trip.
    return Engine().Start(TweenShapes::PingPongScale{target, Vec3(firstScale, firstScale, firstScale),
                                                     Vec3(secondScale, secondScale, secondScale), secondEase},
                          time, delay, unscaledTime, updateMethod, firstEase);
}

TweenCase Tween::DOMove(Transform& transform, const Vec3& position, float time, float delay, bool unscaledTime,
                        UpdateMethod updateMethod) {
    Ref<GameObject> target = TargetOf(transform);
    if (!target) return {};
    // The handle refers to the game object, not to the transform, as in the other transform
    // starters.
    return Engine().Start(TweenShapes::Move{target, position, {}}, time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOLocalMoveZ(Transform& transform, float z, float time, float delay, bool unscaledTime,
                              UpdateMethod updateMethod) {
    Ref<GameObject> target = TargetOf(transform);
    if (!target) return {};
    return Engine().Start(TweenShapes::LocalMoveZ{target, z, 0.0f}, time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOLocalRotate(Transform& transform, const Vec3& eulerDegrees, float time, float delay,
                               bool unscaledTime, UpdateMethod updateMethod) {
    // Converted once, here, so the case works on a rotation and not on three separate angles;
    // angles a full turn apart give the same target.
    return DOLocalRotate(transform, Quat::FromEuler(eulerDegrees), time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOLocalRotate(Transform& transform, const Quat& rotation, float time, float delay, bool unscaledTime,
                               UpdateMethod updateMethod) {
    Ref<GameObject> target = TargetOf(transform);
    if (!target) return {};
    return Engine().Start(TweenShapes::LocalRotate{target, rotation, {}}, time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOColor(MeshRenderer& renderer, std::string_view property, const Color& color, float time,
                         float delay, bool unscaledTime, UpdateMethod updateMethod) {
    Ref<MeshRenderer> target(&renderer);
    if (!target) return {};
    // The property name is copied into a string, because the view may point to text that is gone
    // before the case ends.
    return Engine().Start(TweenShapes::MaterialColor{target, std::string(property), color, {}}, time, delay,
                          unscaledTime, updateMethod);
}

TweenCase Tween::DOColor(const Object* owner, std::function<void(const Color&)> setter, const Color& from,
                         const Color& to, float time, float delay, bool unscaledTime, UpdateMethod updateMethod) {
    Ref<const Object> ownerRef(owner);
    // A null owner means the setter has no owner to watch, and the case starts. A non-null owner
    // with an empty handle is already destroyed, and nothing starts.
    if (owner && !ownerRef) return {};
    // The flag records whether an owner was given. Once the case runs, the handle alone couldn't
    // tell an owner that has died from one that was never there.
    return Engine().Start(TweenShapes::ColorSetter{ownerRef, owner != nullptr, std::move(setter), from, to}, time, delay,
                          unscaledTime, updateMethod);
}

TweenCase Tween::DOFade(Graphic& graphic, float alpha, float time, float delay, bool unscaledTime,
                        UpdateMethod updateMethod) {
    Ref<Graphic> target(&graphic);
    if (!target) return {};
    // The handle refers to the graphic itself, so the case depends on that component and not just
    // on its game object.
    return Engine().Start(TweenShapes::GraphicAlpha{target, alpha, 0.0f}, time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOFade(CanvasGroup& group, float alpha, float time, float delay, bool unscaledTime,
                        UpdateMethod updateMethod) {
    Ref<CanvasGroup> target(&group);
    if (!target) return {};
    return Engine().Start(TweenShapes::CanvasGroupAlpha{target, alpha, 0.0f}, time, delay, unscaledTime, updateMethod);
}

TweenCase Tween::DOAnchoredPosition(RectTransform& rect, const Vec2& position, float time, float delay,
                                    bool unscaledTime, UpdateMethod updateMethod) {
    Ref<RectTransform> target(&rect);
    if (!target) return {};
    // Like the fades, this holds the component directly, and leaves the start position at its
    // default instead of reading it from the rectangle here.
    return Engine().Start(TweenShapes::AnchoredPosition{target, position, {}}, time, delay, unscaledTime,
                          updateMethod);
}

}  // namespace Lumora
