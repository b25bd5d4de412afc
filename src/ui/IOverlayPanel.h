#pragma once

#include <functional>

namespace Lumora {

// A full-screen panel for screen transitions, driven by Overlay. Show and Hide call onCompleted
// when their animation ends.
class IOverlayPanel {
public:
    virtual ~IOverlayPanel() = default;

    virtual void Init() = 0;
    virtual void Clear() = 0;
    virtual void Show(float duration, std::function<void()> onCompleted) = 0;
    virtual void Hide(float duration, std::function<void()> onCompleted) = 0;
    // Draws it at all (its canvas on or off).
    virtual void SetState(bool state) = 0;
    virtual void SetLoadingState(bool state) = 0;
};

}  // namespace Lumora
