/*
 * Builds rotations from an axis, Euler angles or a viewing direction, then composes, blends and
 * inverts them and applies them to vectors. In a product the right factor acts first. Inverse and
 * the rotation of a vector rely on unit length, which the four-float constructor does not enforce;
 * Normalized restores it.
 */
#pragma once

#include "platform/math/Vec3.h"

#include <cmath>
#include <numbers>

namespace Lumora {

// Unit quaternion. Euler angles are in degrees and applied Z, then X, then Y (the usual
// convention of game engines with Y up and Z forward), so FromEuler(0, 90, 0) turns +Z into +X.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }

    // The axis may have any usable length. Half the angle goes in because a rotation applies the
    // quaternion twice: 90 degrees about +Y gives about (0, 0.707, 0, 0.707).
    static Quat AngleAxis(float degrees, const Vec3& axis) {
        Vec3 n = axis.Normalized();
        float half = degrees * (std::numbers::pi_v<float> / 180.0f) * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quat FromEuler(const Vec3& degrees) {
        return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
               AngleAxis(degrees.z, Vec3::Forward());
    }

    // Degrees in [0, 360), as engines report them.
    Vec3 ToEuler() const {
        constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
        // The sine of the X angle. Rounding can push it slightly past 1, where asin would return
        // NaN; the branch below catches that as well as the pole, from about 89.7 degrees on.
        float sinX = 2.0f * (w * x - y * z);
        float ex;
        float ey;
        float ez;
        if (std::fabs(sinX) >= 0.99999f) {
            // Gimbal lock: put all the yaw into Y.
            ex = std::copysign(std::numbers::pi_v<float> / 2.0f, sinX);
            ey = 2.0f * std::atan2(y, w);
            ez = 0.0f;
        } else {
            ex = std::asin(sinX);
            ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        }
        // fmod keeps the sign, so -30 becomes 330. A tiny negative angle plus 360 can round to
        // exactly 360, which the last test turns into 0.
        auto wrap = [](float deg) {
            float r = std::fmod(deg, 360.0f);
            if (r < 0.0f) r += 360.0f;
            if (r >= 360.0f) r -= 360.0f;
            return r;
        };
        return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
    }

    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Vec3 operator*(const Vec3& v) const {
        // v' = v + 2w(u x v) + 2u x (u x v)
        Vec3 u{x, y, z};
        // Sharing this doubled cross product between both terms makes two cross products enough.
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }

    // The conjugate, which equals the inverse only at unit length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }

    Quat Normalized() const {
        float len = std::sqrt(x * x + y * y + z * z + w * w);
        return len > 1e-8f ? Quat{x / len, y / len, z / len, w / len} : Quat{};
    }

    static Quat Slerp(Quat a, Quat b, float t);
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
};

inline Quat Quat::Slerp(Quat a, Quat b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Close to parallel, sinTheta nears 0 and the division below loses precision, so a normalized
    // linear blend is used instead.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Turns +Z towards forward and keeps +Y as near to up as it can; a zero forward gives the
// identity.
inline Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.LengthSquared() == 0.0f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // Looking straight along the default up leaves no sideways direction, so +X is chosen.
    if (r.LengthSquared() == 0.0f) r = Vec3::Right();
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch divides by four times a component known to be well away from zero. No rotation
    // has trace 3, so s = 4 and w = 1; a half turn about Y has trace -1 and takes the u.y branch,
    // where y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

}  // namespace Lumora
