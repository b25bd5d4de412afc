/*
 * Keeps one 32-bit mask per layer, in which bit b of masks_[a] tells whether a meets b; a layer
 * out of range meets nothing.
 */
#include "platform/physics/LayerMatrix.h"

#include "platform/log/Log.h"

#include <string>

namespace Lumora {

bool LayerMatrix::SetCollision(int layerA, int layerB, bool collide) {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) {
        Log::Error("[Physics] SetCollision: layer out of range 0..31 (" + std::to_string(layerA) + ", " +
                   std::to_string(layerB) + ")");
        return false;
    }
    uint32_t bitA = 1u << layerA;
    uint32_t bitB = 1u << layerB;
    if (collide) {
        // Both rows change together, since Collides reads only layerA's: for layers 2 and 5,
        // masks_[2] gets bit 5 and masks_[5] gets bit 2.
        masks_[layerA] |= bitB;
        masks_[layerB] |= bitA;
    } else {
        masks_[layerA] &= ~bitB;
        masks_[layerB] &= ~bitA;
    }
    return true;
}

bool LayerMatrix::Collides(int layerA, int layerB) const {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) return false;
    return (masks_[layerA] & (1u << layerB)) != 0;
}

uint32_t LayerMatrix::Mask(int layer) const { return IsValidLayer(layer) ? masks_[layer] : 0u; }

void LayerMatrix::Reset() { masks_.fill(0xFFFFFFFFu); }

}  // namespace Lumora
