#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace Lumora {

// Base of every floating text: a pooled text object that pops up over a target and animates
// away. The controller places an instance and calls Activate; a text that is done deactivates
// its object, which returns it to its pool. Derived kinds author "textRef" through
// DescribeBase and override Activate.
class FloatingTextBaseBehavior : public Component {
public:
    ~FloatingTextBaseBehavior() override = default;

    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("textRef", &FloatingTextBaseBehavior::textRef_);
    }

    // Sets the label's text and colour. The base has no animation, so it raises
    // OnAnimationCompleted at once.
    virtual void Activate(std::string text, float scaleMultiplier, const Color& color);

    Text* GetTextRef() const { return textRef_.Get(); }

    // Raised when the text's animation is over; cleared by assigning nullptr.
    std::function<void()> OnAnimationCompleted;

protected:
    FloatingTextBaseBehavior() = default;

    // Sets the label's text and colour, when there is a label.
    void SetLabel(std::string text, const Color& color);
    void InvokeCompleteEvent();

    Ref<Text> textRef_;
};

}  // namespace Lumora
