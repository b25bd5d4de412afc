#pragma once

#include "platform/ui/Graphic.h"

#include <algorithm>
#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;
// A sprite (by name; empty draws a plain rectangle) tinted by the colour, drawn filled up to
// fillAmount.
class Image : public Graphic {
public:
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<Image>& fields);

    const std::string& GetSprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // Always within [0, 1], whatever was authored.
    float GetFillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace Lumora
