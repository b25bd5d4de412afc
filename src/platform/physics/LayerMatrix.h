#pragma once

#include <array>
#include <cstdint>

namespace Lumora {

inline constexpr int kLayerCount = 32;

// Which layers meet. Symmetric; by default every layer meets every layer, itself included.
class LayerMatrix {
public:
    LayerMatrix() { Reset(); }

    // Logs an error and returns false for a layer outside 0..31.
    bool SetCollision(int layerA, int layerB, bool collide);
    bool Collides(int layerA, int layerB) const;
    // Bit b is set when `layer` meets layer b; 0 for a layer out of range.
    uint32_t Mask(int layer) const;
    void Reset();

    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<uint32_t, kLayerCount> masks_{};
};

}  // namespace Lumora
