#pragma once

namespace Lumora {

template <class T>
class FieldBuilder;

// An authored switch with a number: `value` counts only where `enabled` says so.
struct FloatToggle {
    bool enabled = false;
    float value = 0.0f;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("enabled", &FloatToggle::enabled).Field("value", &FloatToggle::value);
    }
};

}  // namespace Lumora
