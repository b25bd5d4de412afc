#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class Animator;
class UiSystem;

// On character figures: in the sideways movement mode only (the loaded level's mode as the
// movement manager has it when the figure is made), turns the player's horizontal input into the
// run-direction parameter "MoveDirectionX" (-1, 0, 1) and sets "IsRunningRight". In the classic
// mode it writes nothing. Needs an Animator on the same object.
class CharacterAnimationController : public Component {
public:
    static constexpr const char* MOVE_DIRECTION_PARAM = "MoveDirectionX";
    static constexpr const char* IS_RUNNING_RIGHT_PARAM = "IsRunningRight";

    // "IsRunningRight" = true, when the animator is there and active.
    void TriggerIsSideways();
    // "MoveDirectionX" = the sign of inputX (0 for 0).
    void UpdateMoveDirection(float inputX);

    bool IsSideways() const { return isSideways_; }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Animator> characterAnimator_;
    UiSystem* ui_ = nullptr;  // the world's, which outlives its components
    float screenWidth_ = 0.0f;
    bool isSideways_ = false;
};

}  // namespace Lumora
