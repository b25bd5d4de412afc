/*
 * Ties the UI component classes to the names that templates use for them and their fields.
 * RegisterUiComponents enters each type in the registry under a string, and each Describe pairs a
 * field name with a pointer to the member that holds it. The strings are what templates spell out,
 * so changing one breaks the templates that use it, while a member can be renamed freely.
 */
#include "platform/ui/RegisterUiComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Lumora {

// The authored fields of every UI component live here, in one table.

void RectTransform::Describe(FieldBuilder<RectTransform>& fields) {
    // The members are private; their addresses can be taken here because Describe is itself a
    // static member of the class. The same holds for the other components below.
    fields.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

void Canvas::Describe(FieldBuilder<Canvas>& fields) {
    fields.Field("sortingOrder", &Canvas::sortingOrder_).Field("overrideSorting", &Canvas::overrideSorting_);
}

void CanvasScaler::Describe(FieldBuilder<CanvasScaler>& fields) {
    fields.Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
}

void CanvasGroup::Describe(FieldBuilder<CanvasGroup>& fields) {
    fields.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void Image::Describe(FieldBuilder<Image>& fields) {
    // The colour and raycastTarget belong to Graphic, so each graphic has to add them through this
    // call; without it they could not be authored.
    Graphic::DescribeBase(fields);
    // fillAmount is bound to the raw member and bypasses the clamp in SetFillAmount, which is why
    // GetFillAmount clamps again.
    fields.Field("sprite", &Image::sprite_).Field("fillAmount", &Image::fillAmount_);
}

// Size and texels stay out of the table: they must agree with each other, and SetTexture is where
// that is checked.
void RawImage::Describe(FieldBuilder<RawImage>& fields) { Graphic::DescribeBase(fields); }

void Text::Describe(FieldBuilder<Text>& fields) {
    Graphic::DescribeBase(fields);
    fields.Field("text", &Text::text_).Field("fontSize", &Text::fontSize_).Field("alignment", &Text::alignment_);
}

void ButtonClickCall::Describe(FieldBuilder<ButtonClickCall>& fields) {
    fields.Field("target", &ButtonClickCall::target).Field("action", &ButtonClickCall::action);
}

void Button::Describe(FieldBuilder<Button>& fields) {
    fields.Field("interactable", &Button::interactable_).Field("onClickCalls", &Button::onClickCalls_);
}

void ScrollRect::Describe(FieldBuilder<ScrollRect>& fields) {
    // An unset viewport is valid: GetViewport then falls back to the scroll view's own rectangle.
    fields.Field("content", &ScrollRect::content_).Field("viewport", &ScrollRect::viewport_);
}

void RegisterUiComponents(ComponentRegistry& registry) {
    // The names for Text's alignment field, entered ahead of Text itself.
    registry.RegisterEnum(kTextAlignmentNames);
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
    // A plain struct rather than a component: it is the element type of Button's onClickCalls, and
    // is entered ahead of Button.
    registry.RegisterStruct<ButtonClickCall>("ButtonClickCall");
    registry.Register<Button>("Button");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<RectMask>("RectMask");
}

}  // namespace Lumora
