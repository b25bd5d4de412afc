#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/IClickActionReceiver.h"

#include <string>
#include <string_view>

namespace Lumora {

template <class T>
class FieldBuilder;

// Screen component that forwards a control's click to the host ad bridge. With isEnableShow it
// asks for the panel advertisement each time it becomes enabled. clickAction names one of its
// actions ("ShowYS", "ShowCustomAd", "Show_JL", "CleanPackageData", "ShowAD_Test", "GameExit",
// "首页") that the Button on its object runs when clicked; any button can also run them as click
// actions (Button's onClickCalls), and the same names work as messages.
class ShowAD : public Component, public IClickActionReceiver {
public:
    ShowAD() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<ShowAD>& fields);

    void ShowYS();
    void ShowCustomAd();
    // A reward video whose reward does nothing.
    void Show_JL();
    void CleanPackageData();
    void ShowAD_Test();
    // The host's exit dialog.
    void GameExit();
    // 首页: back to the scene "Home".
    void LoadHome();

    // Runs the action of that name; false for a name it does not know.
    bool RunAction(std::string_view action);
    bool OnMessage(std::string_view method, const std::string& argument) override;
    bool HasClickAction(std::string_view action) const override;
    bool RunClickAction(std::string_view action) override { return RunAction(action); }

    bool IsEnableShow() const { return isEnableShow_; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    bool isEnableShow_ = false;
    std::string clickAction_;
};

}  // namespace Lumora
