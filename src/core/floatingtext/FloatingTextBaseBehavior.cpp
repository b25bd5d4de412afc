#include "core/floatingtext/FloatingTextBaseBehavior.h"

#include <utility>

namespace Lumora {

void FloatingTextBaseBehavior::Activate(std::string text, float /*scaleMultiplier*/, const Color& color) {
    SetLabel(std::move(text), color);
    InvokeCompleteEvent();
}

void FloatingTextBaseBehavior::SetLabel(std::string text, const Color& color) {
    if (Text* label = textRef_.Get()) {
        label->SetText(std::move(text));
        label->SetColor(color);
    }
}

void FloatingTextBaseBehavior::InvokeCompleteEvent() {
    // A copy: the listener may replace or clear the callback while it runs.
    if (std::function<void()> callback = OnAnimationCompleted) callback();
}

}  // namespace Lumora
