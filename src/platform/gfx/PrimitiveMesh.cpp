/*
 * Builds vertex and index lists for the primitive shapes and looks the shapes up by name. The flat
 * shapes and the box are made of quads, the round ones by turning a profile about the Y axis, and
 * the cylinder adds two discs to close its ends. The helpers that append to a mesh offset their
 * indices by the vertices already in it, so parts can be combined. Indices have 16 bits, which
 * limits a mesh to 65536 vertices.
 */
#include "platform/gfx/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace Lumora {
namespace {

// Low-poly on purpose: the faceted look is the game's style and keeps vertex counts small.
constexpr int kSegments = 16;
// An even count puts a ring on the sphere's equator, where it reaches its full radius of 0.5.
constexpr int kRings = 8;
constexpr float kPi = std::numbers::pi_v<float>;

// Makes the triangles a-b-c and a-c-d, so the corners must follow the outline in order. With four
// vertices present the new indices are 4, 5, 6 and 4, 6, 7.
void AddQuad(PrimitiveMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    auto base = static_cast<uint16_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.indices.insert(mesh.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                             uint16_t(base + 3)});
}

PrimitiveMesh Box() {
    PrimitiveMesh mesh;
    const float h = 0.5f;
    AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});
    AddQuad(mesh, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h});
    AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h});
    AddQuad(mesh, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});
    AddQuad(mesh, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});
    AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h});
    return mesh;
}

// A surface of revolution about Y through the given (radius, y) profile, top to bottom.
PrimitiveMesh Lathe(const std::vector<std::pair<float, float>>& profile) {
    PrimitiveMesh mesh;
    // The last column repeats the first one's position, so the quads at the seam need no index
    // that wraps round.
    const int columns = kSegments + 1;
    for (const auto& [radius, y] : profile) {
        for (int s = 0; s < columns; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
            mesh.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // With 17 columns, r = 1 and s = 2 give i0 = 19, i1 = 20 on the upper ring and i2 =
            // 36, i3 = 37 on the lower.
            auto i0 = static_cast<uint16_t>(r * columns + s);
            auto i1 = static_cast<uint16_t>(i0 + 1);
            auto i2 = static_cast<uint16_t>(i0 + columns);
            auto i3 = static_cast<uint16_t>(i2 + 1);
            // A pole (radius 0) would make one triangle of each quad a sliver of no area.
            if (profile[r].first > 0.0f) mesh.indices.insert(mesh.indices.end(), {i0, i2, i1});
            // Pi rounded to float lies a little above pi, so its sine is just below 0 and the
            // bottom pole fails this test as it should.
            if (profile[r + 1].first > 0.0f) mesh.indices.insert(mesh.indices.end(), {i1, i2, i3});
        }
    }
    return mesh;
}

// A fan round a centre vertex, with rim vertices of its own. Top and bottom discs get the same
// winding, so they count on face culling being off.
void AddDisc(PrimitiveMesh& mesh, float y, float radius) {
    auto centre = static_cast<uint16_t>(mesh.positions.size());
    mesh.positions.push_back({0.0f, y, 0.0f});
    for (int s = 0; s <= kSegments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        mesh.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
    for (int s = 0; s < kSegments; ++s) {
        mesh.indices.insert(mesh.indices.end(), {centre, uint16_t(centre + 1 + s), uint16_t(centre + 2 + s)});
    }
}

// Walks half a circle from pole to pole: r = 0 gives (0, 0.5), r = 4 gives (0.5, 0) and r = 8 ends
// at y = -0.5.
PrimitiveMesh Sphere() {
    std::vector<std::pair<float, float>> profile;
    for (int r = 0; r <= kRings; ++r) {
        float a = kPi * static_cast<float>(r) / kRings;
        profile.emplace_back(0.5f * std::sin(a), 0.5f * std::cos(a));
    }
    return Lathe(profile);
}

PrimitiveMesh Cylinder() {
    PrimitiveMesh mesh = Lathe({{0.5f, 1.0f}, {0.5f, -1.0f}});
    AddDisc(mesh, 1.0f, 0.5f);
    AddDisc(mesh, -1.0f, 0.5f);
    return mesh;
}

PrimitiveMesh Capsule() {
    // Two hemispheres of radius 0.5 joined by a straight part: 2 high in all.
    std::vector<std::pair<float, float>> profile;
    const int half = kRings / 2;
    for (int r = 0; r <= half; ++r) {
        float a = 0.5f * kPi * static_cast<float>(r) / half;
        profile.emplace_back(0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a));
    }
    // This half repeats the widest ring at y = -0.5 while the first half ended at y = 0.5. Lathe
    // joins the two rings, and that band is the straight part.
    for (int r = 0; r <= half; ++r) {
        float a = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / half;
        profile.emplace_back(0.5f * std::sin(a), -0.5f + 0.5f * std::cos(a));
    }
    return Lathe(profile);
}

PrimitiveMesh Plane() {
    PrimitiveMesh mesh;
    AddQuad(mesh, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f});
    return mesh;
}

PrimitiveMesh Quad() {
    PrimitiveMesh mesh;
    AddQuad(mesh, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f});
    return mesh;
}

}  // namespace

// The match is exact and case-sensitive, so "Box" counts as unknown though it still yields a box.
// When known is given, it is written in both outcomes.
PrimitiveKind PrimitiveKindFromName(std::string_view name, bool* known) {
    static constexpr std::pair<std::string_view, PrimitiveKind> kNames[] = {
        {"box", PrimitiveKind::Box},         {"cube", PrimitiveKind::Box},        {"sphere", PrimitiveKind::Sphere},
        {"cylinder", PrimitiveKind::Cylinder}, {"capsule", PrimitiveKind::Capsule}, {"plane", PrimitiveKind::Plane},
        {"quad", PrimitiveKind::Quad},
    };
    for (const auto& [n, kind] : kNames) {
        if (n == name) {
            if (known) *known = true;
            return kind;
        }
    }
    if (known) *known = false;
    return PrimitiveKind::Box;
}

PrimitiveMesh BuildPrimitiveMesh(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Sphere: return Sphere();
    case PrimitiveKind::Cylinder: return Cylinder();
    case PrimitiveKind::Capsule: return Capsule();
    case PrimitiveKind::Plane: return Plane();
    case PrimitiveKind::Quad: return Quad();
    // Count is no shape; it shares the box's path, so the function returns a mesh for it too.
    case PrimitiveKind::Box:
    case PrimitiveKind::Count: break;
    }
    return Box();
}

}  // namespace Lumora
