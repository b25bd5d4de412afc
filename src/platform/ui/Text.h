#pragma once

#include "platform/ui/Graphic.h"

#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

template <class T>
class FieldBuilder;
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr std::pair<std::string_view, TextAlignment> kTextAlignmentNames[] = {
    {"UpperLeft", TextAlignment::UpperLeft},
    {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},
    {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter},
    {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},
    {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
};

// A text label. The text is UTF-8 and may hold any Unicode (Chinese captions included); the
// renderer decodes it. fontSize is in canvas units.
class Text : public Graphic {
public:
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<Text>& fields);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace Lumora
