#pragma once

#include <cstdint>

namespace Lumora {

// A pair of authored values, used as an inclusive range from firstValue to secondValue. Nothing
// orders the two: a reader that needs a low and a high end takes the smaller one itself.
template <class T>
struct Duo {
    T firstValue{};
    T secondValue{};

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("firstValue", &Duo::firstValue).Field("secondValue", &Duo::secondValue);
    }
};

using DuoInt = Duo<int32_t>;
using DuoFloat = Duo<float>;

}  // namespace Lumora
