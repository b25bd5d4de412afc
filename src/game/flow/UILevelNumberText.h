#pragma once

#include "core/types/SimpleCallback.h"
#include "core/ui/UIScaleAnimation.h"
#include "platform/scene/Component.h"

#include <string>

namespace Lumora {

class LevelNumberSave;
class Text;

// The "关卡 n" label (n = level number + 1), on an object with a Text. One per scene, reached
// through the static Show and Hide of the game and menu pages (which act on the current engine's
// label); it follows GameController::OnLevelChangedEvent while it is enabled.
class UILevelNumberText : public Component {
public:
    static constexpr const char* LEVEL_LABEL = "关卡 {0}";
    static constexpr const char* LEVEL_NUMBER_SAVE_NAME = "Level Number Save";

    // Scales the label in (multiplier 1.05 over 0.5 s); nothing while it is displayed, unless it
    // is scaling out: the show then takes over.
    static void Show(bool immediately);
    // Scales it out and turns the text off at the end; nothing unless it is displayed. With
    // immediately the displayed flag clears at once.
    static void Hide(bool immediately);
    static bool IsDisplayed();
    static UILevelNumberText* Instance();

    // "关卡 " followed by levelNumber + 1.
    static std::string FormatLabel(int levelNumber);
    void UpdateLevelNumber();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    UIScaleAnimation uIScalableObject_;
    LevelNumberSave* save_ = nullptr;  // owned by the save controller
    SimpleCallback::ListenerId levelChangedListener_ = 0;
};

}  // namespace Lumora
