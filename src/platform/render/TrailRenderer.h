#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Lumora {

// A fading ribbon behind a moving object (bullet trails). Keeps the recent positions of its
// object for `time` seconds; Clear() forgets them, so a pooled bullet never drags an old trail.
class TrailRenderer : public Component {
public:
    // Room for a trail of 0.25 s at 60 frames a second, taken when the object is made: a pooled
    // bullet first used in a warm frame must not allocate.
    static constexpr size_t kReservedPoints = 16;

    TrailRenderer() { points_.reserve(kReservedPoints); }

    void Clear() { points_.clear(); }
    bool IsEmitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    size_t GetPointCount() const { return points_.size(); }
    float GetTime() const { return time_; }
    float GetWidth() const { return width_; }
    const Color& GetColor() const { return color_; }
    // Recent positions, oldest first, with the scene time each was taken (for the renderer).
    template <class Fn>
    void ForEachPoint(Fn&& fn) const {
        for (const Point& p : points_) fn(p.position, p.time);
    }

    template <class Builder>
    static void Describe(Builder& b) {
        b.Field("time", &TrailRenderer::time_).Field("width", &TrailRenderer::width_).Field("color", &TrailRenderer::color_);
    }

protected:
    void OnDisable() override { Clear(); }
    void LateUpdate() override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    float time_ = 0.2f;
    float width_ = 0.1f;
    Color color_ = Color::White();
    bool emitting_ = true;
    std::vector<Point> points_;
};

}  // namespace Lumora
