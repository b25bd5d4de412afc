#pragma once

#include "core/save/ISaveObject.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Lumora {

// A record holding one value, stored under the JSON key "value". Default-constructed: false,
// 0, 0, 0 or empty.
template <typename T>
class SimpleValueSave final : public ISaveObject {
public:
    const T& Value() const { return value_; }
    void SetValue(T value) { value_ = std::move(value); }

    void WriteJson(SaveJson& out) const override { WriteField(out, "value", value_); }
    void ReadJson(const SaveJson& in) override { ReadField(in, "value", value_); }

private:
    T value_{};
};

using SimpleBoolSave = SimpleValueSave<bool>;
using SimpleFloatSave = SimpleValueSave<float>;
using SimpleIntSave = SimpleValueSave<int32_t>;
using SimpleLongSave = SimpleValueSave<int64_t>;
using SimpleStringSave = SimpleValueSave<std::string>;

}  // namespace Lumora
