/*
 * Checks the exact overlap test for spheres, boxes and capsules in three ways. A table holds
 * hand-computed cases, many of them just inside or just outside contact; random volumes test that
 * shapes with separate bounds never overlap; and random boxes and capsules are compared with
 * slower references built here, one projecting box corners onto separating axes, the other
 * sampling points along a capsule. The references return a gap whose sign is the expected answer,
 * and cases too near zero for float or sampling error are skipped. A last table checks which
 * volumes validation refuses and that a refusal comes with a message.
 */
#include "platform/physics/VolumeOverlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace Lumora {
namespace {

// Half the diagonal of a 2 by 2 square: how far a box with half extents of 1, turned 45 degrees
// about Y, reaches along x or z.
constexpr float kSqrt2 = 1.41421356f;

struct OverlapCase {
    const char* name;
    TriggerVolume a;
    TriggerVolume b;
    bool expected;
};

TEST(VolumeOverlap, TableOfShapePairs) {
    const Quat yaw45 = Quat::FromEuler({0.0f, 45.0f, 0.0f});
    const Quat roll45 = Quat::FromEuler({0.0f, 0.0f, 45.0f});
    // Turns the Y axis onto the x line, so a capsule along axis 1 comes to lie along x and a box's
    // x and y extents trade places.
    const Quat roll90 = Quat::FromEuler({0.0f, 0.0f, 90.0f});
    const Vec3 half{0.5f, 0.5f, 0.5f};
    // Many rows come in pairs that straddle the contact distance. From (1.4, 1.4) to the box
    // corner (1, 1) is 0.4 * 1.414 = 0.566, beyond the radius of 0.5; from (1.3, 1.3) it is 0.424,
    // within it. The capsule beside the box edge works alike: 0.424 against a radius of 0.4
    // misses, 0.354 hits. Rows that touch exactly use values a float holds exactly, such as 0.5
    // and 1.5, so rounding in the inputs cannot tip them.
    const OverlapCase cases[] = {
        // Spheres: touching counts, a hair apart does not.
        {"sphere-sphere touching", TriggerVolume::Sphere({0, 0, 0}, 0.5f), TriggerVolume::Sphere({1, 0, 0}, 0.5f), true},
        {"sphere-sphere apart", TriggerVolume::Sphere({0, 0, 0}, 0.5f), TriggerVolume::Sphere({1.0001f, 0, 0}, 0.5f), false},
        {"sphere-sphere diagonal", TriggerVolume::Sphere({0, 0, 0}, 1.0f), TriggerVolume::Sphere({1.09f, 1.09f, 1.09f}, 0.9f), true},
        // Axis-aligned boxes: faces and corners touching.
        {"box-box face touching", TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), TriggerVolume::Box({2, 0, 0}, {1, 1, 1}), true},
        {"box-box corner touching", TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), TriggerVolume::Box({2, 2, 2}, {1, 1, 1}), true},
        {"box-box apart in y only", TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), TriggerVolume::Box({0.5f, 2.01f, 0}, {1, 1, 1}), false},
        {"box inside box", TriggerVolume::Box({0, 0, 0}, {3, 3, 3}), TriggerVolume::Box({0.5f, 0, 0}, {0.1f, 0.1f, 0.1f}), true},
        // Sphere and box: face contact, and near a corner where the bounds meet but the shapes do not.
        {"sphere-box face touching", TriggerVolume::Sphere({1.5f, 0, 0}, 0.5f), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere-box near corner", TriggerVolume::Sphere({1.4f, 1.4f, 0}, 0.5f), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere-box corner reached", TriggerVolume::Sphere({1.3f, 1.3f, 0}, 0.5f), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere inside box", TriggerVolume::Sphere({0.2f, 0, 0}, 0.1f), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), true},
        // Oriented boxes: a cube turned 45 degrees reaches sqrt(2)/2 = 0.7071 along x.
        {"turned box reaches", TriggerVolume::Box({0, 0, 0}, half, yaw45), TriggerVolume::Box({1.2f, 0, 0}, half), true},
        {"turned box falls short", TriggerVolume::Box({0, 0, 0}, half, yaw45), TriggerVolume::Box({1.21f, 0, 0}, half), false},
        // A diamond on the diagonal: bounds overlap up to d = 2.414, the shapes up to d = 1.7071.
        {"diamond on diagonal overlaps", TriggerVolume::Box({1.7f, 1.7f, 0}, {1, 1, 1}, roll45), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), true},
        {"diamond on diagonal apart", TriggerVolume::Box({1.72f, 1.72f, 0}, {1, 1, 1}, roll45), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), false},
        // A quarter turn swaps the extents.
        {"quarter turn swaps extents", TriggerVolume::Box({0, 2.4f, 0}, {2, 0.5f, 0.5f}, roll90), TriggerVolume::Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"quarter turn apart", TriggerVolume::Box({2.5f, 0, 0}, {2, 0.5f, 0.5f}, roll90), TriggerVolume::Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        {"sphere vs turned box corner", TriggerVolume::Sphere({0, 0, kSqrt2 + 0.29f}, 0.3f), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}, yaw45), true},
        {"sphere vs turned box apart", TriggerVolume::Sphere({0, 0, kSqrt2 + 0.31f}, 0.3f), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}, yaw45), false},
        // Capsules: a vertical capsule of half height 1, radius 0.5.
        {"capsule end cap touching sphere", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 1), TriggerVolume::Sphere({0, 2, 0}, 0.5f), true},
        {"capsule end cap apart", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 1), TriggerVolume::Sphere({0, 2.01f, 0}, 0.5f), false},
        {"capsule side touching sphere", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 1), TriggerVolume::Sphere({1, 0.9f, 0}, 0.5f), true},
        {"capsule axis z", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 2), TriggerVolume::Sphere({0, 0, 2}, 0.5f), true},
        {"capsule turned onto x", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 1, roll90), TriggerVolume::Sphere({1.99f, 0, 0}, 0.5f), true},
        {"capsule turned away from y", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 1, roll90), TriggerVolume::Sphere({0, 2, 0}, 0.5f), false},
        {"crossed capsules", TriggerVolume::Capsule({0, 0, 0}, 0.25f, 2.0f, 0), TriggerVolume::Capsule({0, 0.5f, 0}, 0.25f, 2.0f, 2), true},
        {"crossed capsules apart", TriggerVolume::Capsule({0, 0, 0}, 0.25f, 2.0f, 0), TriggerVolume::Capsule({0, 0.51f, 0}, 0.25f, 2.0f, 2), false},
        {"parallel capsules touching", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 1), TriggerVolume::Capsule({1, 0.5f, 0}, 0.5f, 1.0f, 1), true},
        {"capsule lying on box", TriggerVolume::Capsule({0, 1.5f, 0}, 0.5f, 3.0f, 0), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule above box", TriggerVolume::Capsule({0, 1.51f, 0}, 0.5f, 3.0f, 0), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), false},
        // Passing diagonally by a box edge: the closest point is inside the segment, not at an end.
        {"capsule by box edge", TriggerVolume::Capsule({1.3f, 1.3f, 0}, 0.4f, 5.0f, 2), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule grazing box edge", TriggerVolume::Capsule({1.25f, 1.25f, 0}, 0.4f, 5.0f, 2), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule through box", TriggerVolume::Capsule({0, 0, 0}, 0.1f, 5.0f, 0, yaw45), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule vs turned box", TriggerVolume::Capsule({0, 0, kSqrt2 + 0.49f}, 0.5f, 2.0f, 0), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}, yaw45), true},
        {"capsule vs turned box apart", TriggerVolume::Capsule({0, 0, kSqrt2 + 0.51f}, 0.5f, 2.0f, 0), TriggerVolume::Box({0, 0, 0}, {1, 1, 1}, yaw45), false},
        {"zero-length capsule is a sphere", TriggerVolume::Capsule({0, 0, 0}, 0.5f, 0.0f, 1), TriggerVolume::Sphere({1, 0, 0}, 0.5f), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VolumesOverlap(c.a, c.b), c.expected);
        EXPECT_EQ(VolumesOverlap(c.b, c.a), c.expected) << "not symmetric";
    }
}

// Every volume must lie inside its bounds, or the broad phase would miss pairs; a pair whose
// bounds are apart must therefore never overlap.
TEST(VolumeOverlap, BoundsContainTheVolume) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    auto randomVolume = [&]() {
        Quat q = Quat::FromEuler({angle(rng), angle(rng), angle(rng)});
        switch (rng() % 3) {
            case 0: return TriggerVolume::Box({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)}, q);
            case 1: return TriggerVolume::Sphere({pos(rng), pos(rng), pos(rng)}, size(rng));
            default: return TriggerVolume::Capsule({pos(rng), pos(rng), pos(rng)}, size(rng), size(rng), rng() % 3, q);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        TriggerVolume a = randomVolume();
        TriggerVolume b = randomVolume();
        Aabb ba = ComputeBounds(a);
        Aabb bb = ComputeBounds(b);
        bool boundsMeet = true;
        for (int k = 0; k < 3; ++k) {
            // One axis with a gap is enough: x ranges ending at 1.0 and starting at 1.2 are apart
            // whatever y and z do. The strict comparison lets bounds that just touch count as
            // meeting.
            if (ba.min[k] > bb.max[k] || bb.min[k] > ba.max[k]) boundsMeet = false;
        }
        // The reverse is not claimed, since bounds can meet while the shapes inside them do not.
        if (!boundsMeet) {
            ASSERT_FALSE(VolumesOverlap(a, b)) << "pair " << i << " overlaps outside its bounds";
        }
    }
}

// Reference for oriented boxes: the same separating-axis theorem, but by projecting all corners
// onto normalised axes, so that a slip in the closed-form radii shows up.
struct Corners {
    Vec3 p[8];
};

Corners BoxCorners(const TriggerVolume& box) {
    Corners c;
    // Bits 0, 1 and 2 of i choose the sign along x, y and z, so i = 5 (binary 101) is the corner
    // +x, -y, +z, and the eight values reach each corner once.
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x, (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                   (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
        c.p[i] = box.center + box.rotation * local;
    }
    return c;
}

// Smallest gap over all candidate axes (negative: the boxes overlap by that much on every axis).
double ReferenceBoxGap(const TriggerVolume& a, const TriggerVolume& b) {
    Vec3 axesA[3] = {a.rotation * Vec3::Right(), a.rotation * Vec3::Up(), a.rotation * Vec3::Forward()};
    Vec3 axesB[3] = {b.rotation * Vec3::Right(), b.rotation * Vec3::Up(), b.rotation * Vec3::Forward()};
    // Two boxes are apart exactly when some axis separates them, and it is enough to try the three
    // face normals of each box and the nine cross products of their edges, 15 axes at most.
    std::vector<Vec3> axes(axesA, axesA + 3);
    axes.insert(axes.end(), axesB, axesB + 3);
    for (const Vec3& u : axesA) {
        for (const Vec3& v : axesB) {
            Vec3 c = Vec3::Cross(u, v);
            // For unit vectors this length is the sine of the angle between them. Nearly parallel
            // edges give a tiny vector whose direction is largely rounding noise, and the face
            // normals already cover that case, so it is left out.
            if (c.Length() > 1e-3f) axes.push_back(c.Normalized());
        }
    }
    Corners ca = BoxCorners(a);
    Corners cb = BoxCorners(b);
    double gap = -1e30;
    for (const Vec3& axis : axes) {
        double minA = 1e30, maxA = -1e30, minB = 1e30, maxB = -1e30;
        for (int i = 0; i < 8; ++i) {
            double pa = Vec3::Dot(ca.p[i], axis);
            double pb = Vec3::Dot(cb.p[i], axis);
            minA = std::min(minA, pa);
            maxA = std::max(maxA, pa);
            minB = std::min(minB, pb);
            maxB = std::max(maxB, pb);
        }
        // With A on [-1, 1] and B on [1.5, 2.5] the two differences are 0.5 and -3.5, and the
        // larger one, 0.5, is the gap on this axis. Taking the maximum over the axes makes the
        // result positive as soon as one axis separates. A positive result can be smaller than the
        // true distance between the boxes, so only its sign should decide the outcome.
        gap = std::max(gap, std::max(minB - maxA, minA - maxB));
    }
    return gap;
}

TEST(VolumeOverlap, OrientedBoxesMatchCornerProjection) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-2.5f, 2.5f);
    std::uniform_real_distribution<float> size(0.1f, 1.2f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    int overlaps = 0;
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        TriggerVolume a = TriggerVolume::Box({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)},
                                             Quat::FromEuler({angle(rng), angle(rng), angle(rng)}));
        TriggerVolume b = TriggerVolume::Box({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)},
                                             Quat::FromEuler({angle(rng), angle(rng), angle(rng)}));
        double gap = ReferenceBoxGap(a, b);
        if (std::fabs(gap) < 1e-3) continue;  // too close to call in float
        ++checked;
        bool expected = gap < 0.0;
        overlaps += expected;
        ASSERT_EQ(VolumesOverlap(a, b), expected) << "case " << i << " gap " << gap;
    }
    // Both answers must be well represented, or the comparison proves little.
    EXPECT_GT(overlaps, checked / 10);
    // Integer bounds: with 19000 cases checked, overlaps must lie strictly between 1900 and 17100.
    EXPECT_LT(overlaps, checked * 9 / 10);
}

// Reference for capsules: the first segment sampled densely, each sample measured exactly
// against the other volume.
Vec3 CapsuleDirection(const TriggerVolume& c) {
    return c.rotation * (c.axis == 0 ? Vec3::Right() : (c.axis == 1 ? Vec3::Up() : Vec3::Forward()));
}

// Signed for spheres and capsules, negative inside, but for a box it stops at 0 on the inside.
// That is enough for SampledCapsuleDistance, which subtracts the capsule radius afterwards: a
// sample inside a box gives 0 - 0.5 = -0.5 for a radius of 0.5, still a clear overlap.
double PointDistance(const Vec3& p, const TriggerVolume& other) {
    switch (other.shape) {
        case VolumeShape::Sphere: return Vec3::Distance(p, other.center) - other.radius;
        case VolumeShape::Capsule: {
            Vec3 dir = CapsuleDirection(other);
            // Projects p onto the capsule's line and clamps to the segment: with half height 1 a
            // projection of 2.5 becomes 1, the centre of the end cap, while 0.4 stays as it is.
            // dir has to be of unit length for t to be a distance.
            float t = std::clamp(Vec3::Dot(p - other.center, dir), -other.halfHeight, other.halfHeight);
            return Vec3::Distance(p, other.center + dir * t) - other.radius;
        }
        case VolumeShape::Box: {
            // In its own frame the box is axis-aligned, so each axis can be handled alone: a local
            // x of 1.4 against an extent of 1 leaves 0.4, while a coordinate within the extent
            // leaves 0.
            Vec3 local = other.rotation.Inverse() * (p - other.center);
            Vec3 d;
            for (int k = 0; k < 3; ++k) d[k] = std::max(0.0f, std::fabs(local[k]) - other.halfExtents[k]);
            return d.Length();
        }
    }
    return 0.0;
}

double SampledCapsuleDistance(const TriggerVolume& c, const TriggerVolume& other) {
    Vec3 dir = CapsuleDirection(c);
    double best = 1e30;
    constexpr int kSamples = 400;
    for (int i = 0; i <= kSamples; ++i) {
        // Runs from -1 at i = 0 through 0 at i = 200 to 1 at i = 400, so both segment ends are
        // sampled. Rounding aside, a minimum over samples can be too large but not too small.
        float t = -1.0f + 2.0f * static_cast<float>(i) / kSamples;
        best = std::min(best, PointDistance(c.center + dir * (c.halfHeight * t), other));
    }
    return best - c.radius;
}

TEST(VolumeOverlap, CapsulesMatchSampledDistance) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.1f, 1.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    int checked = 0;
    int overlaps = 0;
    for (int i = 0; i < 6000; ++i) {
        // Half heights run from 0.2 to 2.0. The longest segment is 4 units, so 400 intervals are
        // 0.01 each, which is where the 0.005 below comes from.
        TriggerVolume c = TriggerVolume::Capsule({pos(rng), pos(rng), pos(rng)}, size(rng), 2.0f * size(rng),
                                                 static_cast<int>(rng() % 3),
                                                 Quat::FromEuler({angle(rng), angle(rng), angle(rng)}));
        TriggerVolume other;
        Quat q = Quat::FromEuler({angle(rng), angle(rng), angle(rng)});
        // Cycling on i rather than drawing at random gives each shape exactly 2000 of the 6000
        // cases.
        switch (i % 3) {
            case 0: other = TriggerVolume::Sphere({pos(rng), pos(rng), pos(rng)}, size(rng)); break;
            case 1: other = TriggerVolume::Box({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)}, q); break;
            default:
                other = TriggerVolume::Capsule({pos(rng), pos(rng), pos(rng)}, size(rng), 2.0f * size(rng),
                                               static_cast<int>(rng() % 3), q);
                break;
        }
        double gap = SampledCapsuleDistance(c, other);
        // Sampling overestimates the distance by at most half the sample spacing (0.005 here).
        if (std::fabs(gap) < 0.02) continue;
        ++checked;
        bool expected = gap < 0.0;
        overlaps += expected;
        SCOPED_TRACE("case " + std::to_string(i));
        ASSERT_EQ(VolumesOverlap(c, other), expected) << "gap " << gap;
    }
    EXPECT_GT(overlaps, checked / 10);
    EXPECT_LT(overlaps, checked * 9 / 10);
}

TEST(VolumeOverlap, ValidateRejectsBrokenVolumes) {
    struct Case {
        const char* name;
        TriggerVolume volume;
        bool valid;
    };
    // Building a volume does not validate it, so the bad values survive until ValidateVolume sees
    // them.
    TriggerVolume badAxis = TriggerVolume::Capsule({0, 0, 0}, 0.5f, 1.0f, 3);
    TriggerVolume badRotation = TriggerVolume::Box({0, 0, 0}, {1, 1, 1}, Quat{0, 0, 0, 0});
    const Case cases[] = {
        {"plain box", TriggerVolume::Box({1, 2, 3}, {1, 1, 1}), true},
        {"flat box", TriggerVolume::Box({0, 0, 0}, {1, 0, 1}), true},
        {"nan centre", TriggerVolume::Sphere({std::nanf(""), 0, 0}, 1.0f), false},
        {"infinite extent", TriggerVolume::Box({0, 0, 0}, {INFINITY, 1, 1}), false},
        {"negative radius", TriggerVolume::Sphere({0, 0, 0}, -1.0f), false},
        {"negative half height", TriggerVolume::Capsule({0, 0, 0}, 0.5f, -1.0f, 1), false},
        {"capsule axis 3", badAxis, false},
        {"zero quaternion", badRotation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh string for each case, so that text from an earlier refusal cannot make the next
        // valid volume look refused.
        std::string error;
        EXPECT_EQ(ValidateVolume(c.volume, error), c.valid);
        // The message must be empty exactly when the volume is valid, so a refusal without a
        // reason fails as well.
        EXPECT_EQ(error.empty(), c.valid);
    }
}

}  // namespace
}  // namespace Lumora
