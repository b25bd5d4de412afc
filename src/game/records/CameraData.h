#pragma once

#include "platform/math/Vec3.h"

#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;

// A camera set-up a level names by id.
class CameraData {
public:
    static void Describe(FieldBuilder<CameraData>& fields);

    const std::string& GetId() const { return id_; }
    // Camera position relative to the followed point of the squad.
    const Vec3& GetFollowOffset() const { return followOffset_; }
    // Look-at point relative to the followed point.
    const Vec3& GetObjectOffset() const { return objectOffset_; }
    float GetFov() const { return fov_; }  // vertical, degrees
    // The whole squad steers sideways (copied into the squad when the level loads).
    bool IsMovingSideways() const { return isMovingSideways_; }

private:
    std::string id_;
    Vec3 followOffset_{0.0f, 20.0f, -20.0f};
    Vec3 objectOffset_{0.0f, 0.0f, 7.0f};
    float fov_ = 40.0f;
    bool isMovingSideways_ = false;
};

}  // namespace Lumora
