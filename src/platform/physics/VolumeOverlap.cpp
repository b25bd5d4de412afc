/*
 * Decides exactly whether two trigger volumes overlap, computes the axis-aligned bounds used to
 * rule pairs out early, and explains why a volume is rejected. VolumesOverlap sorts the two shapes
 * and picks one test for the combination. Spheres are treated as points and capsules as segments,
 * so their tests compare a squared distance with a squared radius or sum of radii; two boxes are
 * tested for a separating axis. The work is done in double on float inputs, and unrotated boxes
 * take shorter paths without a matrix. Separation needs a strict inequality throughout, which is
 * what makes touching volumes overlap.
 */
#include "platform/physics/VolumeOverlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Lumora {
namespace {

struct D3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // Any index other than 0 or 1 means z, so callers must stay within 0..2.
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
};

D3 ToD3(const Vec3& v) { return {v.x, v.y, v.z}; }
D3 Sub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 Add(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 Mul(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// w is not looked at: with x, y and z zero, w = 1 and w = -1 are the same rotation, and MakeBasis
// gives the identity for both.
bool IsIdentity(const Quat& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

// Columns are the world directions of the local axes.
struct Basis {
    D3 col[3];
};

Basis MakeBasis(const Quat& q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    // Renormalise in double: the float quaternion is unit only to about 1e-7.
    double len2 = x * x + y * y + z * z + w * w;
    // Dividing by the squared length here normalises without a square root. An all-zero quaternion
    // gives s = 0 and so the identity matrix. For a quarter turn about Z, z and w are both about
    // 0.707, so zz and wz are 1 and the first column is (0, 1, 0).
    double s = len2 > 0.0 ? 2.0 / len2 : 0.0;
    double xx = x * x * s, yy = y * y * s, zz = z * z * s;
    double xy = x * y * s, xz = x * z * s, yz = y * z * s;
    double wx = w * x * s, wy = w * y * s, wz = w * z * s;
    Basis b;
    b.col[0] = {1.0 - (yy + zz), xy + wz, xz - wy};
    b.col[1] = {xy - wz, 1.0 - (xx + zz), yz + wx};
    b.col[2] = {xz + wy, yz - wx, 1.0 - (xx + yy)};
    return b;
}

// The columns are orthonormal, so dotting with them applies the inverse rotation, from world to
// local.
D3 ToLocal(const Basis& b, const D3& v) { return {Dot(b.col[0], v), Dot(b.col[1], v), Dot(b.col[2], v)}; }

double Clamp01(double t) { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }

// --- the plain tests, written as the reference workload writes them ---

bool AlignedBoxBox(const TriggerVolume& a, const TriggerVolume& b) {
    for (int k = 0; k < 3; ++k) {
        double ac = a.center[k], ah = a.halfExtents[k];
        double bc = b.center[k], bh = b.halfExtents[k];
        // One axis with a gap is enough to separate the boxes. Centers 0 and 1 with half extents
        // 0.5 meet at 0.5, which is no gap.
        if (ac - ah > bc + bh || bc - bh > ac + ah) return false;
    }
    return true;
}

bool SphereSphere(const TriggerVolume& a, const TriggerVolume& b) {
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k) {
        double d = static_cast<double>(a.center[k]) - static_cast<double>(b.center[k]);
        d2 = d2 + d * d;
    }
    double r = static_cast<double>(a.radius) + static_cast<double>(b.radius);
    // Comparing squares avoids a square root. Centers offset by (3, 4, 0) with radii 2 and 3 give
    // 25 <= 25, a touch.
    return d2 <= r * r;
}

bool SphereAlignedBox(const TriggerVolume& s, const TriggerVolume& x) {
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k) {
        double c = x.center[k], h = x.halfExtents[k];
        double lo = c - h;
        double hi = c + h;
        double v = s.center[k];
        // Only axes on which the center lies outside the box add distance, so a center inside
        // gives 0 and overlaps at any radius.
        if (v < lo) {
            d2 = d2 + (lo - v) * (lo - v);
        } else if (v > hi) {
            d2 = d2 + (v - hi) * (v - hi);
        }
    }
    double r = s.radius;
    return d2 <= r * r;
}

// --- oriented and capsule tests ---

// Squared distance from a point given in the box's local frame to the box [-h, h].
double PointBoxDistance2(const D3& p, const D3& h) {
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k) {
        double v = p[k];
        if (v < -h[k]) {
            d2 = d2 + (-h[k] - v) * (-h[k] - v);
        } else if (v > h[k]) {
            d2 = d2 + (v - h[k]) * (v - h[k]);
        }
    }
    return d2;
}

bool SphereOrientedBox(const TriggerVolume& s, const TriggerVolume& x) {
    Basis basis = MakeBasis(x.rotation);
    // Rotation keeps distances, so moving the sphere's center into the box's frame reduces this to
    // the aligned case.
    D3 local = ToLocal(basis, Sub(ToD3(s.center), ToD3(x.center)));
    double r = s.radius;
    return PointBoxDistance2(local, ToD3(x.halfExtents)) <= r * r;
}

// Separating-axis test of two oriented boxes (15 axes).
bool OrientedBoxBox(const TriggerVolume& a, const TriggerVolume& b) {
    Basis ba = MakeBasis(a.rotation);
    Basis bb = MakeBasis(b.rotation);
    D3 ea = ToD3(a.halfExtents);
    D3 eb = ToD3(b.halfExtents);
    double r[3][3];
    double absR[3][3];
    // Because near-parallel edges make the cross-product axes almost zero, rounding noise could
    // then report a false separation; the tiny bias keeps such axes from deciding.
    constexpr double kParallelBias = 1e-12;
    // r[i][j] is the cosine between axis i of a and axis j of b. With it b can be described in a's
    // frame, where a is an aligned box.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(ba.col[i], bb.col[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelBias;
        }
    }
    D3 t = ToLocal(ba, Sub(ToD3(b.center), ToD3(a.center)));

    // The three face axes of a: its own reach is its half extent, while b's is the sum of its half
    // extents projected on that axis.
    for (int i = 0; i < 3; ++i) {
        double ra = ea[i];
        double rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    // The three face axes of b, with the roles swapped; d is the center offset projected on b's
    // axis j.
    for (int j = 0; j < 3; ++j) {
        double ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        double rb = eb[j];
        double d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra + rb) return false;
    }
    // The nine axes made of one edge of each box, needed for boxes that pass each other edge to
    // edge. The axes are not unit length, but d, ra and rb all carry the same factor, so the
    // comparison still holds.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // Axis A_i x B_j.
            double ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            double rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            double d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

// Its points are p + t * d for t in 0..1. A capsule with zero halfHeight gives a zero d, so code
// that divides by the squared length must check it first.
struct Segment {
    D3 p;  // start
    D3 d;  // end - start
};

Segment CapsuleSegment(const TriggerVolume& c) {
    D3 center = ToD3(c.center);
    // Keeps the index within the three basis columns for an axis out of range.
    int axis = std::clamp(c.axis, 0, 2);
    D3 dir = IsIdentity(c.rotation) ? D3{axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0}
                                    : MakeBasis(c.rotation).col[axis];
    D3 half = Mul(dir, static_cast<double>(c.halfHeight));
    // Center 0, halfHeight 2 and axis 1 give a start of (0, -2, 0) and d = (0, 4, 0).
    return {Sub(center, half), Mul(half, 2.0)};
}

double PointSegmentDistance2(const D3& q, const Segment& s) {
    double dd = Dot(s.d, s.d);
    // Projects q on the line and clamps to the ends. For the segment from (0, -2, 0) to (0, 2, 0)
    // and q = (3, 5, 0), t is 28 / 16, clamped to 1, and the squared distance is 9 + 9 = 18.
    double t = dd > 0.0 ? Clamp01(Dot(Sub(q, s.p), s.d) / dd) : 0.0;
    D3 closest = Add(s.p, Mul(s.d, t));
    D3 diff = Sub(q, closest);
    return Dot(diff, diff);
}

// Closest distance between two segments (clamped parametric solution).
double SegmentSegmentDistance2(const Segment& s1, const Segment& s2) {
    // Compared with squared lengths: a segment below it is treated as a point, which keeps a and e
    // out of the denominators when they are almost zero.
    constexpr double kTiny = 1e-30;
    D3 r = Sub(s1.p, s2.p);
    double a = Dot(s1.d, s1.d);
    double e = Dot(s2.d, s2.d);
    double f = Dot(s2.d, r);
    double s = 0.0;
    double t = 0.0;
    if (a <= kTiny && e <= kTiny) {
        return Dot(r, r);
    }
    if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        double c = Dot(s1.d, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            double b = Dot(s1.d, s2.d);
            double denom = a * e - b * b;
            // The closest point of the two infinite lines, clamped to the first segment. Parallel
            // lines have no single answer, so s starts at 0 and the steps below correct it.
            s = denom > 0.0 ? Clamp01((b * f - c * e) / denom) : 0.0;
            t = (b * s + f) / e;
            // When t falls off the second segment, the nearest point there is an end, and s must
            // be solved again for that end. Example: p = (0, 0, 0), d = (1, 0, 0) against p = (3,
            // 1, 0), d = (0, 1, 0) gives t = -1, so t = 0, s = 1 and a squared distance of 4 + 1 =
            // 5.
            if (t < 0.0) {
                t = 0.0;
                s = Clamp01(-c / a);
            } else if (t > 1.0) {
                t = 1.0;
                s = Clamp01((b - c) / a);
            }
        }
    }
    D3 c1 = Add(s1.p, Mul(s1.d, s));
    D3 c2 = Add(s2.p, Mul(s2.d, t));
    D3 diff = Sub(c1, c2);
    return Dot(diff, diff);
}

// Squared distance from a segment (in the box's local frame) to the box [-h, h]. Along the
// segment it is a convex piecewise quadratic whose pieces change where a coordinate crosses a
// face plane; each piece is minimised in closed form.
double SegmentBoxDistance2(const Segment& s, const D3& h) {
    // Room for the two ends plus two face crossings on each of three axes.
    double breaks[8];
    int count = 0;
    breaks[count++] = 0.0;
    breaks[count++] = 1.0;
    for (int k = 0; k < 3; ++k) {
        // Parallel to this pair of faces: there is no crossing, and dividing would fail.
        if (s.d[k] == 0.0) continue;
        double t0 = (-h[k] - s.p[k]) / s.d[k];
        double t1 = (h[k] - s.p[k]) / s.d[k];
        if (t0 > 0.0 && t0 < 1.0) breaks[count++] = t0;
        if (t1 > 0.0 && t1 < 1.0) breaks[count++] = t1;
    }
    // At most eight values: a plain insertion sort.
    for (int i = 1; i < count; ++i) {
        double v = breaks[i];
        int j = i;
        while (j > 0 && breaks[j - 1] > v) {
            breaks[j] = breaks[j - 1];
            --j;
        }
        breaks[j] = v;
    }

    auto at = [&](double t) { return PointBoxDistance2(Add(s.p, Mul(s.d, t)), h); };
    double best = std::min(at(0.0), at(1.0));
    for (int i = 0; i + 1 < count; ++i) {
        double t0 = breaks[i];
        double t1 = breaks[i + 1];
        // Equal breakpoints, as when the segment passes through a box edge, leave an empty piece.
        if (!(t1 > t0)) continue;
        // No face is crossed inside a piece, so the midpoint tells for the whole piece on which
        // side of each face it lies.
        double mid = 0.5 * (t0 + t1);
        double num = 0.0;
        double den = 0.0;
        for (int k = 0; k < 3; ++k) {
            double v = s.p[k] + s.d[k] * mid;
            double face;
            if (v < -h[k]) {
                face = -h[k];
            } else if (v > h[k]) {
                face = h[k];
            } else {
                // Between the two faces this axis adds no distance.
                continue;
            }
            // Setting the derivative of the summed (p + d * t - face)^2 to zero gives t = num /
            // den.
            num += s.d[k] * (face - s.p[k]);
            den += s.d[k] * s.d[k];
        }
        // den is 0 when the distance is constant over the piece, so any t will do. With h = (1, 1,
        // 1), p = (-2, 3, 0) and d = (4, 0, 0) the ends give 5, but the middle piece, 0.25 to
        // 0.75, gives 4.
        double t = den > 0.0 ? std::clamp(num / den, t0, t1) : mid;
        best = std::min(best, at(t));
    }
    return best;
}

bool CapsuleSphere(const TriggerVolume& c, const TriggerVolume& s) {
    double r = static_cast<double>(c.radius) + static_cast<double>(s.radius);
    // Adding the sphere's radius to the capsule's shrinks the sphere to a point.
    return PointSegmentDistance2(ToD3(s.center), CapsuleSegment(c)) <= r * r;
}

bool CapsuleCapsule(const TriggerVolume& a, const TriggerVolume& b) {
    double r = static_cast<double>(a.radius) + static_cast<double>(b.radius);
    return SegmentSegmentDistance2(CapsuleSegment(a), CapsuleSegment(b)) <= r * r;
}

bool CapsuleBox(const TriggerVolume& c, const TriggerVolume& x) {
    Segment world = CapsuleSegment(c);
    Segment local;
    if (IsIdentity(x.rotation)) {
        local = {Sub(world.p, ToD3(x.center)), world.d};
    } else {
        Basis basis = MakeBasis(x.rotation);
        // The start is a position and must be shifted by the box center; the direction is only
        // rotated.
        local = {ToLocal(basis, Sub(world.p, ToD3(x.center))), ToLocal(basis, world.d)};
    }
    double r = c.radius;
    return SegmentBoxDistance2(local, ToD3(x.halfExtents)) <= r * r;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool VolumesOverlap(const TriggerVolume& a, const TriggerVolume& b) {
    // Order the pair as sphere < capsule < box so that each combination has one test.
    auto rank = [](VolumeShape s) { return s == VolumeShape::Sphere ? 0 : (s == VolumeShape::Capsule ? 1 : 2); };
    const TriggerVolume* first = &a;
    const TriggerVolume* second = &b;
    // Swapping is allowed because overlap is symmetric; callers may pass the two volumes in either
    // order.
    if (rank(first->shape) > rank(second->shape)) std::swap(first, second);

    switch (first->shape) {
        case VolumeShape::Sphere:
            switch (second->shape) {
                case VolumeShape::Sphere: return SphereSphere(*first, *second);
                case VolumeShape::Capsule: return CapsuleSphere(*second, *first);
                case VolumeShape::Box:
                    return IsIdentity(second->rotation) ? SphereAlignedBox(*first, *second)
                                                        : SphereOrientedBox(*first, *second);
            }
            break;
        case VolumeShape::Capsule:
            if (second->shape == VolumeShape::Capsule) return CapsuleCapsule(*first, *second);
            return CapsuleBox(*first, *second);
        case VolumeShape::Box:
            // Both boxes must be unrotated. Two boxes sharing the same rotation still need the
            // oriented test.
            if (IsIdentity(first->rotation) && IsIdentity(second->rotation)) return AlignedBoxBox(*first, *second);
            return OrientedBoxBox(*first, *second);
    }
    // Reached only when a shape holds a value outside the enumerators.
    return false;
}

Aabb ComputeBounds(const TriggerVolume& volume) {
    D3 c = ToD3(volume.center);
    D3 e;  // half extents of the bounds
    switch (volume.shape) {
        case VolumeShape::Sphere: {
            double r = volume.radius;
            e = {r, r, r};
            break;
        }
        case VolumeShape::Box: {
            e = ToD3(volume.halfExtents);
            if (!IsIdentity(volume.rotation)) {
                Basis b = MakeBasis(volume.rotation);
                D3 h = e;
                for (int k = 0; k < 3; ++k) {
                    // The reach along world axis k is the sum of each half extent times the size
                    // of its axis's k component. A box with half extents 1 turned 45 degrees about
                    // Z reaches 0.707 + 0.707 = 1.414 in X and Y.
                    e[k] = std::fabs(b.col[0][k]) * h.x + std::fabs(b.col[1][k]) * h.y + std::fabs(b.col[2][k]) * h.z;
                }
            }
            break;
        }
        case VolumeShape::Capsule: {
            Segment s = CapsuleSegment(volume);
            double r = volume.radius;
            c = Add(s.p, Mul(s.d, 0.5));
            // Half the segment's span on each axis, plus the radius around its ends.
            e = {std::fabs(s.d.x) * 0.5 + r, std::fabs(s.d.y) * 0.5 + r, std::fabs(s.d.z) * 0.5 + r};
            break;
        }
    }
    // Widened by a millionth of the magnitudes involved: far more than the rounding of the
    // exact tests and of the conversion to float, so the bounds always hold the volume.
    Aabb out;
    for (int k = 0; k < 3; ++k) {
        // A center at 100 with a half extent of 1 is widened by about 0.0001 on each side.
        double margin = (std::fabs(c[k]) + e[k]) * 1e-6;
        out.min[k] = static_cast<float>(c[k] - e[k] - margin);
        out.max[k] = static_cast<float>(c[k] + e[k] + margin);
    }
    return out;
}

bool ValidateVolume(const TriggerVolume& volume, std::string& error) {
    // This check alone decides; everything below only looks for the reason and returns false.
    // error is left untouched when the volume is valid.
    if (IsValidVolume(volume)) return true;
    if (!Finite(volume.center)) {
        error = "center is not finite";
        return false;
    }
    switch (volume.shape) {
        case VolumeShape::Box:
            if (!Finite(volume.halfExtents) || volume.halfExtents.x < 0.0f || volume.halfExtents.y < 0.0f ||
                volume.halfExtents.z < 0.0f) {
                error = "box half extents must be finite and not negative";
                return false;
            }
            break;
        case VolumeShape::Sphere:
            if (!std::isfinite(volume.radius) || volume.radius < 0.0f) {
                error = "sphere radius must be finite and not negative";
                return false;
            }
            break;
        case VolumeShape::Capsule:
            if (!std::isfinite(volume.radius) || volume.radius < 0.0f || !std::isfinite(volume.halfHeight) ||
                volume.halfHeight < 0.0f) {
                error = "capsule radius and half height must be finite and not negative";
                return false;
            }
            if (volume.axis < 0 || volume.axis > 2) {
                error = "capsule axis must be 0, 1 or 2";
                return false;
            }
            break;
        default:
            error = "unknown shape";
            return false;
    }
    const Quat& q = volume.rotation;
    float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // The finite check is needed because a NaN would pass the comparison. The tolerance is on the
    // squared length, so the length itself may be off by about 0.0005.
    if (!std::isfinite(len2) || std::fabs(len2 - 1.0f) > 1e-3f) {
        error = "rotation is not a unit quaternion";
        return false;
    }
    // Fallback for a volume that IsValidVolume rejects while no check above names a cause; a rule
    // added there needs its own message here.
    error = "volume is invalid";
    return false;
}

}  // namespace Lumora
