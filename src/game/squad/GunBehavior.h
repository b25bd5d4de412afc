#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

class GunData;

// A gun held by a character, an enemy or a booster.
//
// Minimal for now: it carries its catalogue record; shooting comes with the gun work.
class GunBehavior : public Component {
public:
    void SetData(const GunData* data) { data_ = data; }
    const GunData* GetData() const { return data_; }

private:
    const GunData* data_ = nullptr;
};

}  // namespace Lumora
