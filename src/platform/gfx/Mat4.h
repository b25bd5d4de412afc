#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <cmath>
#include <numbers>

namespace Lumora {

// A 4x4 matrix in column-major order, as GL reads uniforms and instance attributes. Only what
// the renderer needs: composing transforms and building the camera's view and projection.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < 4; ++row) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
                r.At(row, c) = s;
            }
        }
        return r;
    }

    Vec3 TransformPoint(const Vec3& p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    Vec3 TransformVector(const Vec3& v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
    }
    Vec3 Translation() const { return {At(0, 3), At(1, 3), At(2, 3)}; }
    Vec3 Column(int c) const { return {At(0, c), At(1, c), At(2, c)}; }

    // Translation * Rotation * Scale, the order transforms compose in.
    static Mat4 Trs(const Vec3& t, const Quat& q, const Vec3& s) {
        Mat4 r;
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
        r.At(1, 0) = (2 * (xy + wz)) * s.x;
        r.At(2, 0) = (2 * (xz - wy)) * s.x;
        r.At(0, 1) = (2 * (xy - wz)) * s.y;
        r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
        r.At(2, 1) = (2 * (yz + wx)) * s.y;
        r.At(0, 2) = (2 * (xz + wy)) * s.z;
        r.At(1, 2) = (2 * (yz - wx)) * s.z;
        r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }

    // World to camera for a camera at `position` turned by `rotation` (it looks along +Z,
    // +Y up, +X right: the scene's left-handed convention, kept in camera space).
    static Mat4 View(const Vec3& position, const Quat& rotation) {
        Quat inv = rotation.Inverse();
        Mat4 r = Trs(Vec3::Zero(), inv, Vec3::One());
        Vec3 t = inv * (position * -1.0f);
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }

    // Perspective for camera space with +Z forward into GL clip space (depth -1 at near, +1 at
    // far). fovY in degrees.
    static Mat4 Perspective(float fovY, float aspect, float nearClip, float farClip) {
        Mat4 r;
        float f = 1.0f / std::tan(fovY * std::numbers::pi_v<float> / 360.0f);
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
        r.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
        r.At(3, 2) = 1.0f;
        r.At(3, 3) = 0.0f;
        return r;
    }

    // The same for a view given by the tangents to its edges (left/right at -+halfWidth, bottom
    // and top), which may sit off the forward axis vertically.
    static Mat4 Perspective(float halfWidth, float bottom, float top, float nearClip, float farClip) {
        Mat4 r = Perspective(90.0f, 1.0f, nearClip, farClip);
        r.At(0, 0) = 1.0f / halfWidth;
        r.At(1, 1) = 2.0f / (top - bottom);
        r.At(1, 2) = -(top + bottom) / (top - bottom);
        return r;
    }

    // Screen pixels (origin bottom-left) to clip space.
    static Mat4 Ortho(float width, float height) {
        Mat4 r;
        r.At(0, 0) = 2.0f / width;
        r.At(1, 1) = 2.0f / height;
        r.At(2, 2) = -1.0f;
        r.At(0, 3) = -1.0f;
        r.At(1, 3) = -1.0f;
        return r;
    }
};

}  // namespace Lumora
