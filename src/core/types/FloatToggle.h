#pragma once

namespace Lumora {

// An authored switch with a number: `value` counts only where `enabled` says so.
struct FloatToggle {
    bool enabled = false;
    float value = 0.0f;

    // Its own value when enabled, else `otherwise` (an override over a computed value).
    float Apply(float otherwise) const { return enabled ? value : otherwise; }

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("enabled", &FloatToggle::enabled).Field("value", &FloatToggle::value);
    }
};

}  // namespace Lumora
