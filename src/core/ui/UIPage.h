#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

class Canvas;

// A screen of the UI, shown and hidden by the UIController. A page lives on an object with its
// own Canvas below the controller's canvas; the canvas is on only while the page is shown or
// animating. The controller calls Init once (InitPages), PlayShowAnimation when the page is shown
// and PlayHideAnimation when it is hidden; the page answers with UIController::OnPageOpened(*this)
// or OnPageClosed(*this) once its animation has ended (at once for pages that do not animate).
// A page that never reports closed never runs the HidePage callback, so every hide must end in
// OnPageClosed.
class UIPage : public Component {
public:
    virtual void Init() = 0;
    virtual void PlayShowAnimation() = 0;
    virtual void PlayHideAnimation() = 0;

    // Set when the page has reported itself opened, cleared when it has reported closed (pages
    // that guard against a second show set it themselves).
    bool IsPageDisplayed() const { return isPageDisplayed_; }
    void SetPageDisplayed(bool displayed) { isPageDisplayed_ = displayed; }

    // The page's own canvas (on its object); null when it has none.
    Canvas* GetCanvas() const;
    void EnableCanvas();
    void DisableCanvas();

private:
    bool isPageDisplayed_ = false;
};

}  // namespace Lumora
