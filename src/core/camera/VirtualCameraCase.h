#pragma once

#include "core/camera/CameraType.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class Camera;
template <class T>
class FieldBuilder;

// One virtual camera: where the real camera stands and looks while this case is in use. It
// stands at the follow target's world position + followOffset (world axes) and looks at the
// look-at target's world position + trackedObjectOffset. Without a follow target the camera keeps
// its place; without a look-at target it keeps its rotation.
class VirtualCameraCase : public Component {
public:
    static void Describe(FieldBuilder<VirtualCameraCase>& fields);

    CameraType GetCameraType() const { return cameraType_; }

    void SetFollowOffset(const Vec3& offset) { followOffset_ = offset; }
    const Vec3& GetFollowOffset() const { return followOffset_; }
    void SetTrackedObjectOffset(const Vec3& offset) { trackedObjectOffset_ = offset; }
    const Vec3& GetTrackedObjectOffset() const { return trackedObjectOffset_; }
    // Vertical field of view, degrees.
    void SetFov(float fieldOfView) { fieldOfView_ = fieldOfView; }
    float GetFov() const { return fieldOfView_; }

    void SetFollowTarget(GameObject* target) { followTarget_ = Ref<GameObject>(target); }
    GameObject* GetFollowTarget() const { return followTarget_.Get(); }
    void SetLookAtTarget(GameObject* target) { lookAtTarget_ = Ref<GameObject>(target); }
    GameObject* GetLookAtTarget() const { return lookAtTarget_.Get(); }

    // Places `camera` as this case wants it and gives it the field of view.
    void Apply(Camera& camera) const;

private:
    CameraType cameraType_ = CameraType::Gameplay;
    Vec3 followOffset_{0.0f, 0.0f, -10.0f};
    Vec3 trackedObjectOffset_;
    float fieldOfView_ = 60.0f;
    Ref<GameObject> followTarget_;
    Ref<GameObject> lookAtTarget_;
};

}  // namespace Lumora
