#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace Lumora {

// The real camera the scene is drawn through: a perspective view from its object's transform,
// looking along Forward. Headless it is data only; the graphical back end draws with it.
class Camera : public Component {
public:
    Camera() : Component(kNoTicks) {}  // data only: no per-step hooks
    static constexpr float kDefaultScreenAspect = 1080.0f / 1920.0f;  // the portrait phone screen

    // Vertical field of view, degrees.
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float GetNearClip() const { return nearClip_; }
    void SetNearClip(float distance) { nearClip_ = distance; }
    float GetFarClip() const { return farClip_; }
    void SetFarClip(float distance) { farClip_ = distance; }
    // Width over height of the screen the camera draws to.
    float GetAspect() const { return ScreenAspect(); }
    // How far the camera can see: past this distance the renderer's fog has turned everything
    // into the sky's colour, so this is where the far ground and whatever comes in over it show.
    static constexpr float kVisibleDistance = 80.0f;

    // The view a camera draws with, as tangents of the angles from its forward axis to the
    // picture's edges: left and right at -halfWidth and +halfWidth, bottom (negative below the
    // axis) and top. Only tall screens give an off-centre one (bottom != -top).
    struct View {
        float halfWidth = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };
    // The view on a screen of `aspect` for an authored vertical field of view, which is for the
    // 9:16 portrait phone screen (kDefaultScreenAspect). Screens from 9:16 up to square draw the
    // authored view. A landscape screen keeps the horizontal view of a square one, so what is in
    // the middle stays about as wide instead of shrinking to a strip. A screen taller than 9:16
    // keeps the horizontal view and the bottom edge of a 9:16 one and sees higher up: what is
    // near the bottom looks as on 9:16, and the far end of the ground a camera looks down on
    // comes down the screen, with sky above it, clear of the band a top bar takes, instead of
    // running on under the bar.
    static View DrawnView(float authoredDegrees, float aspect);

    // Where a world point falls on the screen this camera draws: x and y from 0 to 1, origin
    // bottom-left (as UI rectangles count), z the distance in front of the camera (not positive:
    // behind it, where x and y mean nothing). Headless it answers as the window would.
    Vec3 WorldToViewportPoint(const Vec3& world) const;

    // The screen's aspect, set by the back end when the window or screen size is known (and
    // when it changes). Values that are not positive are ignored. One per thread: the screen of
    // the engine that thread runs.
    static void SetScreenAspect(float aspect);
    static float ScreenAspect();

    template <class Builder>
    static void Describe(Builder& b) {
        b.Field("fieldOfView", &Camera::fieldOfView_).Field("nearClip", &Camera::nearClip_).Field("farClip", &Camera::farClip_);
    }

private:
    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
};

}  // namespace Lumora
