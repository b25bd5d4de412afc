/*
 * Builds the primitive meshes by name and checks their geometry on the CPU, with no drawing
 * involved. One test walks a table of names and expected corners, turning each name into a kind,
 * the kind into a mesh, and the mesh into measured bounds and triangle checks. The other covers a
 * name outside the known set.
 */
#include "platform/gfx/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Lumora {
namespace {

// Sizes match the colliders templates pair them with, so what is drawn is what is hit.
TEST(PrimitiveMesh, EveryKindHasItsUnitBoundsAndValidTriangles) {
    struct Case {
        const char* name;
        Vec3 min;
        Vec3 max;
    };
    const Case cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},  {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}, {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},    {"quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool known = false;
        PrimitiveMesh mesh = BuildPrimitiveMesh(PrimitiveKindFromName(c.name, &known));
        EXPECT_TRUE(known);
        // An empty index list would satisfy the remainder check and all_of without testing
        // anything, so the case stops here.
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](uint16_t i) { return i < mesh.positions.size(); }));
        // The bounds start inside out, so the first vertex replaces both corners.
        Vec3 lo{1e9f, 1e9f, 1e9f};
        Vec3 hi{-1e9f, -1e9f, -1e9f};
        for (const Vec3& p : mesh.positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
        }
        // No degenerate triangles: faceted shading takes the normal from each face.
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            Vec3 a = mesh.positions[mesh.indices[t]];
            Vec3 b = mesh.positions[mesh.indices[t + 1]];
            Vec3 d = mesh.positions[mesh.indices[t + 2]];
            // The cross product's length is twice the triangle's area; repeated or collinear
            // corners give zero.
            ASSERT_GT(Vec3::Cross(b - a, d - a).Length(), 1e-7f) << "triangle " << t / 3;
        }
    }
}

TEST(PrimitiveMesh, UnknownNameFallsBackToBoxAndSaysSo) {
    // Starts as true so that the call itself has to write false.
    bool known = true;
    EXPECT_EQ(PrimitiveKindFromName("teapot", &known), PrimitiveKind::Box);
    EXPECT_FALSE(known);
}

}  // namespace
}  // namespace Lumora
