#pragma once

#include "core/ui/UIPage.h"
#include "game/movement/IInputHandlerOwner.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class CurrencyUIPanelSimple;
class InputHandler;
class RectTransform;
template <class T>
class FieldBuilder;

// The page shown while the squad runs: the coin counter, the level label and the drag surface.
// It opens and closes at once; the counter listens to the money only while the page is up. The
// movement manager takes the drag surface from this page (as its IInputHandlerOwner) when a
// level is loaded.
class UIGame : public UIPage, public IInputHandlerOwner {
public:
    // Authored: safeAreaRectTransform (RectTransform), coinsPanel (CurrencyUIPanelSimple),
    // inputHandler (InputHandler).
    static void Describe(FieldBuilder<UIGame>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // The drag surface, while it exists.
    InputHandler* GetInputHandler() const override;

private:
    Ref<RectTransform> safeAreaRectTransform_;
    Ref<CurrencyUIPanelSimple> coinsPanel_;
    Ref<InputHandler> inputHandler_;
    bool bound_ = false;
};

}  // namespace Lumora
