#include "game/flow/UILevelNumberText.h"

#include "core/save/SaveController.h"
#include "core/strings/StringTable.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelNumberSave.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Lumora {
namespace {

constexpr float kScaleMultiplier = 1.05f;
constexpr float kDuration = 0.5f;

// The label of the current engine's scene and whether it is up.
struct LevelLabelState {
    Ref<UILevelNumberText> instance;
    Ref<Text> text;
    bool isDisplayed = false;
    bool hiding = false;  // a scale-out runs; the label goes when it ends
};

LevelLabelState& State() { return Engine::CurrentService<LevelLabelState>(); }

}  // namespace

bool UILevelNumberText::IsDisplayed() { return State().isDisplayed; }
UILevelNumberText* UILevelNumberText::Instance() { return State().instance.Get(); }

// Widened first: a stored level number at the int32 maximum shows as one past it, not wrapped.
std::string UILevelNumberText::FormatLabel(int levelNumber) { return "关卡 " + std::to_string(int64_t{levelNumber} + 1); }

void UILevelNumberText::Awake() {
    LevelLabelState& state = State();
    state.instance = this;
    state.text = GetGameObject().GetComponent<Text>();
    if (!state.text) Log::Error("[Level Number Text]: \"" + GetGameObject().GetPath() + "\" has no Text");
    uIScalableObject_ = UIScaleAnimation(GetGameObject());
}

void UILevelNumberText::OnEnable() {
    levelChangedListener_ = GameController::OnLevelChangedEvent().AddListener([this] { UpdateLevelNumber(); });
}

void UILevelNumberText::OnDisable() {
    GameController::OnLevelChangedEvent().RemoveListener(levelChangedListener_);
    levelChangedListener_ = 0;
}

void UILevelNumberText::Start() {
    save_ = SaveController::GetSaveObject<LevelNumberSave>(LEVEL_NUMBER_SAVE_NAME);
    UpdateLevelNumber();
}

void UILevelNumberText::OnDestroy() {
    uIScalableObject_.Kill();
    // Destroyed components are no longer the instance, but the state must not keep them.
    LevelLabelState& state = State();
    if (state.instance.GetHandleId() == GetHandleId()) state = LevelLabelState();
}

void UILevelNumberText::UpdateLevelNumber() {
    Text* text = State().text.Get();
    if (!text || !save_) return;
    // The label in the player's language: the table's "level.label" with {0} for the number.
    std::string label = Strings::Get("level.label");
    const size_t slot = label.find("{0}");
    if (slot == std::string::npos) {
        label = FormatLabel(save_->LevelNumber());
    } else {
        label.replace(slot, 3, std::to_string(int64_t{save_->LevelNumber()} + 1));  // no overflow at the int32 maximum
    }
    text->SetText(label);
}

void UILevelNumberText::Show(bool immediately) {
    LevelLabelState& state = State();
    UILevelNumberText* label = state.instance.Get();
    if (!label) {
        Log::Error("[Level Number Text]: Show was called, but there is no level label in the scene");
        return;
    }
    // A label still scaling out counts as gone: otherwise a show right after a hide (back to the
    // menu from the pause menu) would be dropped and the hide would then take the label away.
    if (state.isDisplayed && !state.hiding) return;
    state.isDisplayed = true;
    state.hiding = false;
    if (Text* text = state.text.Get()) text->SetEnabled(true);
    label->uIScalableObject_.Show(kScaleMultiplier, kDuration, 0.0f, immediately);
}

void UILevelNumberText::Hide(bool immediately) {
    LevelLabelState& state = State();
    UILevelNumberText* label = state.instance.Get();
    if (!label) {
        Log::Error("[Level Number Text]: Hide was called, but there is no level label in the scene");
        return;
    }
    if (!state.isDisplayed) return;
    if (immediately) state.isDisplayed = false;
    state.hiding = true;
    label->uIScalableObject_.Hide(kScaleMultiplier, kDuration, 0.0f, immediately, [] {
        // At once or in a later frame of this engine: either way its state is the current one.
        LevelLabelState& current = State();
        current.isDisplayed = false;
        current.hiding = false;
        if (Text* text = current.text.Get()) text->SetEnabled(false);
    });
}

}  // namespace Lumora
