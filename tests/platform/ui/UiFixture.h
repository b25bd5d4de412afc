/*
 * Builds small UI scenes in a World for tests and checks rectangles with a tolerance. MakeCanvas
 * gives the root; MakePanel and MakeButton hang objects under a parent, each one adding to what
 * the step before built. The returned references point at objects the World created, so they are
 * for use while that World exists.
 */
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};
};

// Anchors at opposite corners with a zero sizeDelta make the rectangle follow its parent's size
// exactly.
inline RectLayout Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
inline RectLayout Centered(Vec2 size, Vec2 offset = {}) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, offset}; }

// The RectTransform is added here, so an object passed in should not have one yet.
inline RectTransform& AddRect(GameObject& object, const RectLayout& layout) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.sizeDelta);
    rect.SetAnchoredPosition(layout.anchoredPosition);
    return rect;
}

// A root canvas scaled from 1080 x 1920.
inline GameObject& MakeCanvas(World& world, const std::string& name, int sortingOrder = 0, float match = 0.0f) {
    GameObject& object = world.CreateObject(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    object.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
    return object;
}

// A rectangle with a raycast-target image.
inline GameObject& MakePanel(World& world, GameObject& parent, const std::string& name, const RectLayout& layout) {
    GameObject& object = world.CreateObject(name, &parent);
    AddRect(object, layout);
    object.AddComponent<Image>();
    return object;
}

// The listener keeps a reference to clicks, not a copy. The counter must therefore stay at the
// same address and outlive any click on the button.
inline GameObject& MakeButton(World& world, GameObject& parent, const std::string& name, const RectLayout& layout,
                              int& clicks) {
    GameObject& object = MakePanel(world, parent, name, layout);
    object.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    return object;
}

// Each edge value is compared separately, so a failure names the component that is off. The
// tolerance absorbs float rounding from anchor and scale arithmetic.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// A null object gives a printable placeholder, so a failed lookup can be compared as text without
// dereferencing it.
inline std::string PathOf(const GameObject* object) { return object ? object->GetPath() : std::string("<none>"); }

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace Lumora::Testing
