#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class Text;
template <class T>
class FieldBuilder;

// Fills a scroll view's text with documents of the content folder (the user agreement and the
// privacy policy, content/publisher/*.txt, which the publisher may replace), one after another,
// and makes the text's rectangle tall enough to hold them, so that the scroll view scrolls
// through all of it. Files are named relative to the content folder and must stay inside it.
class PolicyText : public Component {
public:
    static constexpr float kLineHeight = 1.35f;  // line pitch of the UI font, in font sizes

    PolicyText() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<PolicyText>& fields);

    // Canvas units that `text` takes at `fontSize` in a column `width` wide: lines break at
    // '\n' and where the column is full (a CJK character is about one font size wide, other
    // characters about half). An estimate on the generous side: layout needs no font here.
    static float EstimateHeight(std::string_view text, float fontSize, float width);

    const std::vector<std::string>& GetFiles() const { return files_; }

protected:
    void Awake() override;

private:
    std::vector<std::string> files_;
    Ref<Text> text_;
};

}  // namespace Lumora
