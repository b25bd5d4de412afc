#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the UI components nameable in templates, each with its authored fields:
//   RectTransform: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition
//   Canvas: sortingOrder, overrideSorting   CanvasScaler: referenceResolution, matchWidthOrHeight
//   CanvasGroup: alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Image: color, raycastTarget, sprite, fillAmount
//   RawImage: color, raycastTarget (its texture is set by code)
//   Text: color, raycastTarget, text, fontSize, alignment (TextAlignment by name)
//   Button: interactable, onClickCalls (ButtonClickCall: target, action)
//   ScrollRect: content, viewport (RectTransform references)
//   RectMask: no fields
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Lumora
