/*
 * Drives the animator's run parameters from the pointer when the level moves sideways. Awake
 * caches the mode, the UI system and the screen width; Update then reduces the pointer to one
 * signed number, which UpdateMoveDirection turns into -1, 0 or 1.
 */
#include "game/squad/CharacterAnimationController.h"

#include "game/movement/MovementManager.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace Lumora {

void CharacterAnimationController::Awake() {
    characterAnimator_ = Ref<Animator>(GetGameObject().GetComponent<Animator>());
    if (!characterAnimator_) Log::Error("未找到Animator组件！");
    isSideways_ = MovementManager::GetLevelModeType() == MovementModeType::Sideways;
    if (isSideways_) TriggerIsSideways();
    ui_ = GetWorld().GetSystem<UiSystem>();
    screenWidth_ = ui_ ? ui_->GetScreen().size.x : 0.0f;
}

void CharacterAnimationController::TriggerIsSideways() {
    Animator* animator = characterAnimator_.Get();
    if (!animator || !animator->IsActiveAndEnabled()) {
        Log::Warning("Animator不可用！");
        return;
    }
    animator->SetBool(IS_RUNNING_RIGHT_PARAM, true);
}

void CharacterAnimationController::Update() {
    if (!isSideways_) return;
    // There is no keyboard axis on the phone; the pointer stands for mouse and touch alike.
    float x = 0.0f;
    if (ui_ && screenWidth_ > 0.0f) {
        const PointerState pointer = ui_->GetPointer(0);
        const float half = screenWidth_ * 0.5f;
        // Offset from the screen's centre: on a width of 1000, a pointer at 750 gives (750 - 500)
        // / 500 = 0.5.
        if (pointer.held) x = (pointer.position.x - half) / half;
        // Movement overrides place: a drag to the left gives -1 even in the right half, and a
        // purely vertical one gives 0. The frame of the press still goes by place.
        if (pointer.held && !pointer.pressedThisFrame && (pointer.delta.x != 0.0f || pointer.delta.y != 0.0f)) {
            x = pointer.delta.x / screenWidth_;
        }
    }
    UpdateMoveDirection(x);
}

void CharacterAnimationController::UpdateMoveDirection(float inputX) {
    Animator* animator = characterAnimator_.Get();
    if (!animator) return;
    animator->SetFloat(MOVE_DIRECTION_PARAM, inputX > 0.0f ? 1.0f : (inputX < 0.0f ? -1.0f : 0.0f));
}

}  // namespace Lumora
