/*
 * Turns a progress into an eased progress, through stateless built-in functions or custom ones
 * registered at run time. A built-in is a constant object found by indexing a table with the
 * type's value, so the enum, the names and that table must share one order. Custom functions sit
 * in a list held by the current engine and are found by the hash of their name. A failed function
 * lookup falls back to the linear curve instead of null, so callers can use the result without a
 * check.
 */
#include "core/tween/Ease.h"

#include "core/save/NameHash.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Lumora {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;         // the classic 10 % overshoot
// Each half of BackInOut is scaled by 0.5, which would halve the overshoot too. The larger factor
// dips to about -0.2 before that scaling, so the finished curve still overshoots by about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float BounceOutCurve(float p) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (p < 1.0f / d) return n * p * p;
    if (p < 2.0f / d) {
        p -= 1.5f / d;
        return n * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return n * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return n * p * p + 0.984375f;
}

// One final class per curve, named after it, with one constant instance.
#define LUMORA_EASING(Name, ...)                                   \
    class Name##EasingFunction final : public EasingFunction {     \
    public:                                                        \
        constexpr Name##EasingFunction() = default;                \
        float Interpolate(float p) const override __VA_ARGS__      \
    };                                                             \
    constinit const Name##EasingFunction k##Name##Function;

// The body is the macro's variadic argument, since braces don't shield a comma from the
// preprocessor. A new curve also needs its enum value, its name, its place in kBuiltIns and a
// larger kTypeCount.
LUMORA_EASING(Linear, { return p; })
LUMORA_EASING(QuadIn, { return p * p; })
LUMORA_EASING(QuadOut, { return p * (2.0f - p); })
LUMORA_EASING(QuadOutIn, {
    if (p < 0.5f) {
        // q stretches the half to [0, 1], and the result is scaled back to half height. At p =
        // 0.25, q is 0.5 and the result 0.375; at p = 0.75 it is 0.625, so the curve is slowest
        // around the middle.
        const float q = 2.0f * p;
        return 0.5f * q * (2.0f - q);
    }
    const float q = 2.0f * p - 1.0f;
    return 0.5f + 0.5f * q * q;
})
LUMORA_EASING(CubicIn, { return p * p * p; })
LUMORA_EASING(CubicOut, {
    const float q = p - 1.0f;
    return q * q * q + 1.0f;
})
LUMORA_EASING(CubicInOut, {
    if (p < 0.5f) return 4.0f * p * p * p;
    const float q = 2.0f * p - 2.0f;
    return 0.5f * q * q * q + 1.0f;
})
LUMORA_EASING(QuartIn, { return p * p * p * p; })
LUMORA_EASING(QuartOut, {
    const float q = p - 1.0f;
    return 1.0f - q * q * q * q;
})
LUMORA_EASING(QuartInOut, {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    const float q = p - 1.0f;
    return 1.0f - 8.0f * q * q * q * q;
})
LUMORA_EASING(QuintIn, { return p * p * p * p * p; })
LUMORA_EASING(QuintOut, {
    const float q = p - 1.0f;
    return q * q * q * q * q + 1.0f;
})
LUMORA_EASING(QuintInOut, {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    const float q = 2.0f * p - 2.0f;
    return 0.5f * q * q * q * q * q + 1.0f;
})
LUMORA_EASING(SineIn, { return p >= 1.0f ? 1.0f : 1.0f - std::cos(p * kPi * 0.5f); })
LUMORA_EASING(SineOut, { return std::sin(p * kPi * 0.5f); })
LUMORA_EASING(SineInOut, { return p >= 1.0f ? 1.0f : -0.5f * (std::cos(kPi * p) - 1.0f); })
LUMORA_EASING(CircIn, { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - p * p)); })
LUMORA_EASING(CircOut, {
    const float q = p - 1.0f;
    return std::sqrt(std::max(0.0f, 1.0f - q * q));
})
LUMORA_EASING(CircInOut, {
    if (p < 0.5f) {
        // The max keeps the root's argument from going below 0, where sqrt would return NaN, if p
        // lies slightly outside [0, 1]. At p = 0.25, q is 0.5 and the result about 0.067.
        const float q = 2.0f * p;
        return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - q * q)));
    }
    const float q = 2.0f * p - 2.0f;
    return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - q * q)) + 1.0f);
})
// The exponential curves never reach their ends on their own: the ends are pinned.
LUMORA_EASING(ExpoIn, { return p <= 0.0f ? 0.0f : std::exp2(10.0f * p - 10.0f); })
LUMORA_EASING(ExpoOut, { return p >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * p); })
LUMORA_EASING(ExpoInOut, {
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    if (p < 0.5f) return 0.5f * std::exp2(20.0f * p - 10.0f);
    return 1.0f - 0.5f * std::exp2(-20.0f * p + 10.0f);
})
LUMORA_EASING(ElasticIn, {
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    constexpr float c = 2.0f * kPi / 3.0f;
    return -std::exp2(10.0f * p - 10.0f) * std::sin((10.0f * p - 10.75f) * c);
})
LUMORA_EASING(ElasticOut, {
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    constexpr float c = 2.0f * kPi / 3.0f;
    return std::exp2(-10.0f * p) * std::sin((10.0f * p - 0.75f) * c) + 1.0f;
})
LUMORA_EASING(ElastinInOut, {
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    constexpr float c = 2.0f * kPi / 4.5f;
    if (p < 0.5f) return -0.5f * std::exp2(20.0f * p - 10.0f) * std::sin((20.0f * p - 11.125f) * c);
    return 0.5f * std::exp2(-20.0f * p + 10.0f) * std::sin((20.0f * p - 11.125f) * c) + 1.0f;
})
LUMORA_EASING(BackIn, {
    if (p >= 1.0f) return 1.0f;
    return p * p * ((kBack + 1.0f) * p - kBack);
})
LUMORA_EASING(BackOut, {
    if (p <= 0.0f) return 0.0f;
    const float q = p - 1.0f;
    return q * q * ((kBack + 1.0f) * q + kBack) + 1.0f;
})
LUMORA_EASING(BackInOut, {
    if (p >= 1.0f) return 1.0f;
    if (p < 0.5f) {
        // At p = 0.25, q is 0.5 and the result about -0.1: the curve first pulls back below its
        // start. The second half mirrors this above 1.
        const float q = 2.0f * p;
        return 0.5f * q * q * ((kBackInOut + 1.0f) * q - kBackInOut);
    }
    const float q = 2.0f * p - 2.0f;
    return 0.5f * (q * q * ((kBackInOut + 1.0f) * q + kBackInOut) + 2.0f);
})
LUMORA_EASING(BounceIn, { return 1.0f - BounceOutCurve(1.0f - p); })
LUMORA_EASING(BounceOut, { return BounceOutCurve(p); })
LUMORA_EASING(BounceInOut, {
    if (p < 0.5f) return 0.5f * (1.0f - BounceOutCurve(1.0f - 2.0f * p));
    return 0.5f * (1.0f + BounceOutCurve(2.0f * p - 1.0f));
})

#undef LUMORA_EASING

// In value order, as Ease::kTypeNames.
constinit const EasingFunction* const kBuiltIns[Ease::kTypeCount] = {
    &kLinearFunction,
    &kQuadInFunction,
    &kQuadOutFunction,
    &kQuadOutInFunction,
    &kCubicInFunction,
    &kCubicOutFunction,
    &kCubicInOutFunction,
    &kQuartInFunction,
    &kQuartOutFunction,
    &kQuartInOutFunction,
    &kQuintInFunction,
    &kQuintOutFunction,
    &kQuintInOutFunction,
    &kSineInFunction,
    &kSineOutFunction,
    &kSineInOutFunction,
    &kCircInFunction,
    &kCircOutFunction,
    &kCircInOutFunction,
    &kExpoInFunction,
    &kExpoOutFunction,
    &kExpoInOutFunction,
    &kElasticInFunction,
    &kElasticOutFunction,
    &kElastinInOutFunction,
    &kBackInFunction,
    &kBackOutFunction,
    &kBackInOutFunction,
    &kBounceInFunction,
    &kBounceOutFunction,
    &kBounceInOutFunction,
};

// Evaluated at compile time: a name out of place stops the build. The loop reads kTypeNames, so
// kBuiltIns has to be kept in step by hand.
constexpr bool NamesAreInValueOrder() {
    for (int i = 0; i < Ease::kTypeCount; ++i) {
        if (Ease::kTypeNames[i].second != i) return false;
    }
    return true;
}
static_assert(NamesAreInValueOrder(), "kTypeNames and kBuiltIns are indexed by the type's value");

// The hash is the lookup key; the name is kept so that a clash can be reported with both names.
struct CustomEntry {
    int32_t hash;
    std::string name;
    std::shared_ptr<const EasingFunction> function;
};

// The custom easings of one engine.
struct CustomEasings {
    std::vector<CustomEntry> entries;
};

std::vector<CustomEntry>& Customs() { return Engine::CurrentService<CustomEasings>().entries; }

// Linear search. The pointer leads into the vector, so it must not be kept across a registration
// or a clear, which can move or destroy the entries.
const CustomEntry* FindCustom(int32_t hash) {
    for (const CustomEntry& e : Customs()) {
        if (e.hash == hash) return &e;
    }
    return nullptr;
}

}  // namespace

const EasingFunction& Ease::GetFunction(Type type) {
    // The enum can carry any int read from content, negative ones included, so both bounds are
    // checked before indexing: 31 or -1 gives the linear function.
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kTypeCount) return *kBuiltIns[Linear];
    return *kBuiltIns[index];
}

const char* Ease::GetName(Type type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kTypeCount) return "Unknown";
    return kTypeNames[index].first.data();  // a literal: terminated
}

// One static pointer with a deleter that does nothing, so a constant object can be passed where
// shared ownership is expected.
std::shared_ptr<const EasingFunction> Ease::DefaultFunction() {
    // Not owned: the built-in functions live for the whole process.
    static const std::shared_ptr<const EasingFunction> linear(kBuiltIns[Linear],
                                                              [](const EasingFunction*) {});
    return linear;
}

// Refuses a null function here, because the getters hand out the stored pointer unchecked and a
// caller would then call through null.
bool Ease::RegisterCustomEasingFunction(std::string_view name, std::shared_ptr<const EasingFunction> function) {
    if (!function) {
        Log::Error("[Tween]: Custom easing " + std::string(name) + " has no function!");
        return false;
    }
    const int32_t hash = NameHash(name);
    // The match may be the same name or a different one with an equal hash. Both are refused,
    // since a lookup by hash couldn't tell the two apart.
    if (const CustomEntry* existing = FindCustom(hash)) {
        Log::Warning("[Tween]: Custom easing " + std::string(name) + " is already registered as " + existing->name +
                     "!");
        return false;
    }
    Customs().push_back({hash, std::string(name), std::move(function)});
    return true;
}

// An empty curve would read 0 at any progress, so a tween using it would never leave its start
// value. Other curves are wrapped and passed to the overload above, which checks for a clash.
bool Ease::RegisterCustomEasingFunction(std::string_view name, AnimationCurve curve) {
    if (curve.IsEmpty()) {
        Log::Error("[Tween]: Custom easing " + std::string(name) + " has no keys!");
        return false;
    }
    return RegisterCustomEasingFunction(name, std::make_shared<CurveEasingFunction>(std::move(curve)));
}

// Drops only the registry's share: a function still held by a caller lives on until that caller
// lets it go.
void Ease::ClearCustomEasingFunctions() { Customs().clear(); }

bool Ease::HasCustomEasingFunction(std::string_view name) { return FindCustom(NameHash(name)) != nullptr; }

std::shared_ptr<const EasingFunction> Ease::GetCustomEasingFunction(std::string_view name) {
    if (const CustomEntry* e = FindCustom(NameHash(name))) return e->function;
    Log::Error("[Tween]: Custom easing " + std::string(name) + " is missing!");
    return DefaultFunction();
}

// For callers that stored only the hash, which must come from the same NameHash used at
// registration. The name can't be recovered from it, so the error doesn't give one.
std::shared_ptr<const EasingFunction> Ease::GetCustomEasingFunction(int32_t nameHash) {
    if (const CustomEntry* e = FindCustom(nameHash)) return e->function;
    Log::Error("[Tween]: Custom easing is missing!");
    return DefaultFunction();
}

}  // namespace Lumora
