#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// What one authored motion does with its parameter.
enum class PoseMotionKind {
    Bob,     // hops up by `amount` at `speed` hops/s, weighted by the parameter (run)
    Sway,    // rocks `amount` degrees about `axis` at `speed` cycles/s, weighted (stride)
    Hold,    // blends in a turn of `amount` degrees about `axis` while the parameter is on (aim)
    Kick,    // on each trigger, pushes back `amount` along -axis and returns in 1/speed s (recoil)
    Topple,  // on the trigger, turns `amount` degrees about `axis` in 1/speed s and stays (fall)
    Shake,   // on the trigger (or while on), shakes `amount` degrees about `axis` (chest)
    Spin,    // turns about `axis` at `speed` degrees/s, times the parameter when one is named (roll)
    Shrink,  // on the trigger (or while on), scales to nothing in 1/speed s (gone)
};

inline constexpr std::pair<std::string_view, PoseMotionKind> kPoseMotionKindNames[] = {
    {"Bob", PoseMotionKind::Bob},
    {"Sway", PoseMotionKind::Sway},
    {"Hold", PoseMotionKind::Hold},
    {"Kick", PoseMotionKind::Kick},
    {"Topple", PoseMotionKind::Topple},
    {"Shake", PoseMotionKind::Shake},
    {"Spin", PoseMotionKind::Spin},
    {"Shrink", PoseMotionKind::Shrink},
};

struct PoseMotion {
    PoseMotionKind kind = PoseMotionKind::Bob;
    std::string parameter;  // Animator parameter (float, bool or trigger); empty: always on
    float amount = 1.0f;
    float speed = 1.0f;
    Vec3 axis{1.0f, 0.0f, 0.0f};

    static void Describe(FieldBuilder<PoseMotion>& fields);
};

// Gives a figure built from primitives some life: a list of motions, each driven by one
// parameter of an Animator, adds an offset, a turn and a scale to its object's local transform
// when it is drawn. The scene's transforms are never changed, so game logic and physics see the
// authored pose. Headless nothing advances it; the renderer calls Advance once per frame.
class ProceduralPose : public Component {
public:
    ProceduralPose() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<ProceduralPose>& fields);

    // Moves every motion on by `seconds` of game time, reading the animator (the authored one,
    // else the nearest up the parents).
    void Advance(float seconds);

    Vec3 GetOffset() const { return offset_; }
    Quat GetRotation() const { return rotation_; }
    float GetScale() const { return scale_; }
    // The turn happens about this point of the parent's space, relative to the object.
    Vec3 GetPivot() const { return pivot_; }
    const std::vector<PoseMotion>& GetMotions() const { return motions_; }
    void SetMotions(std::vector<PoseMotion> motions);
    void SetAnimator(Animator* animator) { animator_ = animator; }

protected:
    // A pooled figure that comes back starts from its rest pose, not fallen over.
    void OnEnable() override { ResetState(); }

private:
    struct MotionState {
        float phase = 0.0f;
        float blend = 0.0f;
        float sinceTrigger = -1.0f;  // seconds since the last trigger; < 0: none yet
        int triggerCount = -1;       // the animator's count last seen; -1: not read yet
    };

    void ResetState();
    Animator* FindAnimator();

    Ref<Animator> animator_;
    std::vector<PoseMotion> motions_;
    Vec3 pivot_;
    std::vector<MotionState> states_;
    Vec3 offset_;
    Quat rotation_;
    float scale_ = 1.0f;
};

}  // namespace Lumora
