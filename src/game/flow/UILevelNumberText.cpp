#include "game/flow/UILevelNumberText.h"

#include "core/save/SaveController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelNumberSave.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Lumora {
namespace {

constexpr float kScaleMultiplier = 1.05f;
constexpr float kDuration = 0.5f;

}  // namespace

std::string UILevelNumberText::FormatLabel(int levelNumber) { return "关卡 " + std::to_string(levelNumber + 1); }

void UILevelNumberText::Awake() {
    instance_ = this;
    levelNumberText_ = GetGameObject().GetComponent<Text>();
    if (!levelNumberText_) Log::Error("[Level Number Text]: \"" + GetGameObject().GetPath() + "\" has no Text");
    uIScalableObject_ = UIScaleAnimation(GetGameObject());
}

void UILevelNumberText::OnEnable() {
    levelChangedListener_ = GameController::OnLevelChangedEvent.AddListener([this] { UpdateLevelNumber(); });
}

void UILevelNumberText::OnDisable() {
    GameController::OnLevelChangedEvent.RemoveListener(levelChangedListener_);
    levelChangedListener_ = 0;
}

void UILevelNumberText::Start() {
    save_ = SaveController::GetSaveObject<LevelNumberSave>(LEVEL_NUMBER_SAVE_NAME);
    UpdateLevelNumber();
}

void UILevelNumberText::OnDestroy() {
    uIScalableObject_.Kill();
    // Destroyed components are no longer the instance, but the statics must not keep them.
    if (instance_.GetHandleId() == GetHandleId()) {
        instance_.Reset();
        levelNumberText_.Reset();
        isDisplayed_ = false;
        hiding_ = false;
    }
}

void UILevelNumberText::UpdateLevelNumber() {
    Text* text = levelNumberText_.Get();
    if (!text || !save_) return;
    text->SetText(FormatLabel(save_->LevelNumber()));
}

void UILevelNumberText::Show(bool immediately) {
    UILevelNumberText* label = instance_.Get();
    if (!label) {
        Log::Error("[Level Number Text]: Show was called, but there is no level label in the scene");
        return;
    }
    // A label still scaling out counts as gone: otherwise a show right after a hide (back to the
    // menu from the pause menu) would be dropped and the hide would then take the label away.
    if (isDisplayed_ && !hiding_) return;
    isDisplayed_ = true;
    hiding_ = false;
    if (Text* text = levelNumberText_.Get()) text->SetEnabled(true);
    label->uIScalableObject_.Show(kScaleMultiplier, kDuration, 0.0f, immediately);
}

void UILevelNumberText::Hide(bool immediately) {
    UILevelNumberText* label = instance_.Get();
    if (!label) {
        Log::Error("[Level Number Text]: Hide was called, but there is no level label in the scene");
        return;
    }
    if (!isDisplayed_) return;
    if (immediately) isDisplayed_ = false;
    hiding_ = true;
    label->uIScalableObject_.Hide(kScaleMultiplier, kDuration, 0.0f, immediately, [] {
        isDisplayed_ = false;
        hiding_ = false;
        if (Text* text = levelNumberText_.Get()) text->SetEnabled(false);
    });
}

}  // namespace Lumora
