#pragma once

namespace Lumora {

// What a health bar shows: the current and the maximum health.
class IHealth {
public:
    virtual ~IHealth() = default;
    virtual float GetCurrentHealth() const = 0;
    virtual float GetMaxHealth() const = 0;
};

}  // namespace Lumora
