#pragma once

#include "core/tween/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

// Turns a progress p in [0, 1] into an eased progress (0 at the start, 1 at the end for the
// built-in curves; overshooting curves leave [0, 1] on the way).
class EasingFunction {
public:
    constexpr EasingFunction() = default;
    virtual ~EasingFunction() = default;
    virtual float Interpolate(float p) const = 0;
};

// Easing by an authored curve, read at p.
class CurveEasingFunction final : public EasingFunction {
public:
    explicit CurveEasingFunction(AnimationCurve curve) : curve_(std::move(curve)) {}
    float Interpolate(float p) const override { return curve_.Evaluate(p); }
    const AnimationCurve& GetCurve() const { return curve_; }

private:
    AnimationCurve curve_;
};

// The built-in easing curves (Penner's equations) and the registry of custom ones. Custom easings
// are registered by name at start-up and looked up by the name's hash; each engine has its own
// registry, which the static calls reach (the engine's thread only).
class Ease {
public:
    // The values are stored in authored content: keep the order and the names.
    enum Type : int {
        Linear = 0,
        QuadIn = 1,
        QuadOut = 2,
        QuadOutIn = 3,  // out, then in
        CubicIn = 4,
        CubicOut = 5,
        CubicInOut = 6,
        QuartIn = 7,
        QuartOut = 8,
        QuartInOut = 9,
        QuintIn = 10,
        QuintOut = 11,
        QuintInOut = 12,
        SineIn = 13,
        SineOut = 14,
        SineInOut = 15,
        CircIn = 16,
        CircOut = 17,
        CircInOut = 18,
        ExpoIn = 19,
        ExpoOut = 20,
        ExpoInOut = 21,
        ElasticIn = 22,
        ElasticOut = 23,
        ElastinInOut = 24,  // sic: authored content uses this name
        BackIn = 25,
        BackOut = 26,
        BackInOut = 27,
        BounceIn = 28,
        BounceOut = 29,
        BounceInOut = 30,
    };
    static constexpr int kTypeCount = 31;
    // The name of each type, in value order: content names easings by them.
    static constexpr std::pair<std::string_view, Type> kTypeNames[kTypeCount] = {
        {"Linear", Linear},
        {"QuadIn", QuadIn},
        {"QuadOut", QuadOut},
        {"QuadOutIn", QuadOutIn},
        {"CubicIn", CubicIn},
        {"CubicOut", CubicOut},
        {"CubicInOut", CubicInOut},
        {"QuartIn", QuartIn},
        {"QuartOut", QuartOut},
        {"QuartInOut", QuartInOut},
        {"QuintIn", QuintIn},
        {"QuintOut", QuintOut},
        {"QuintInOut", QuintInOut},
        {"SineIn", SineIn},
        {"SineOut", SineOut},
        {"SineInOut", SineInOut},
        {"CircIn", CircIn},
        {"CircOut", CircOut},
        {"CircInOut", CircInOut},
        {"ExpoIn", ExpoIn},
        {"ExpoOut", ExpoOut},
        {"ExpoInOut", ExpoInOut},
        {"ElasticIn", ElasticIn},
        {"ElasticOut", ElasticOut},
        {"ElastinInOut", ElastinInOut},
        {"BackIn", BackIn},
        {"BackOut", BackOut},
        {"BackInOut", BackInOut},
        {"BounceIn", BounceIn},
        {"BounceOut", BounceOut},
        {"BounceInOut", BounceInOut},
    };

    // The function object of a type; an out-of-range value gets the linear one.
    static const EasingFunction& GetFunction(Type type);
    static float Interpolate(Type type, float p) { return GetFunction(type).Interpolate(p); }
    static const char* GetName(Type type);

    // Registers a custom easing under the hash of `name`. A second registration of the same
    // hash is refused with a warning (the first one stays).
    static bool RegisterCustomEasingFunction(std::string_view name, std::shared_ptr<const EasingFunction> function);
    static bool RegisterCustomEasingFunction(std::string_view name, AnimationCurve curve);
    static void ClearCustomEasingFunctions();
    static bool HasCustomEasingFunction(std::string_view name);

    // The registered function; for an unknown name or hash the error is logged and the linear
    // function is returned, so the tween still runs.
    static std::shared_ptr<const EasingFunction> GetCustomEasingFunction(std::string_view name);
    static std::shared_ptr<const EasingFunction> GetCustomEasingFunction(int32_t nameHash);

    // The shared linear function, for places that need a custom-easing value.
    static std::shared_ptr<const EasingFunction> DefaultFunction();
};

}  // namespace Lumora
