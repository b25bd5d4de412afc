#pragma once

#include "platform/math/Vec3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Lumora {

// The primitive meshes templates compose figures from, built on the CPU (unit size, centred on
// the origin like the engine's colliders: box and sphere fit [-0.5, 0.5]^3; cylinder and
// capsule stand 2 high (y in [-1, 1]) with radius 0.5; plane is 1 x 1 at y = 0 facing up; quad
// is 1 x 1 in the XY plane facing -Z, towards a camera that looks along +Z). Lighting uses
// per-face normals from the fragments, so only positions are kept.
struct PrimitiveMesh {
    std::vector<Vec3> positions;
    std::vector<uint16_t> indices;  // triangles
};

enum class PrimitiveKind : uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Quad, Count };

// "box", "sphere", ... ; an unknown name falls back to Box and sets *known to false.
PrimitiveKind PrimitiveKindFromName(std::string_view name, bool* known = nullptr);
PrimitiveMesh BuildPrimitiveMesh(PrimitiveKind kind);

}  // namespace Lumora
