#pragma once

#include "core/tween/TweenCase.h"
#include "platform/scene/Ref.h"
#include "ui/IOverlayPanel.h"

namespace Lumora {

class Canvas;
class GameObject;
class Image;

// The overlay used when the page controller has no panel of its own: a full-screen black image
// "Overlay Image" under the given canvas, faded in and out on unscaled time.
class DummyOverlayPanel final : public IOverlayPanel {
public:
    explicit DummyOverlayPanel(Canvas& canvas);

    void Init() override;
    void Clear() override;
    void Show(float duration, std::function<void()> onCompleted) override;
    void Hide(float duration, std::function<void()> onCompleted) override;
    void SetState(bool state) override;
    void SetLoadingState(bool /*state*/) override {}

    Canvas* GetCanvas() const { return canvas_.Get(); }
    Image* GetImage() const { return image_.Get(); }

private:
    void Fade(float from, float to, float duration, std::function<void()> onCompleted);

    Ref<Canvas> canvas_;
    Ref<Image> image_;
    TweenCase fadeTweenCase_;
};

}  // namespace Lumora
