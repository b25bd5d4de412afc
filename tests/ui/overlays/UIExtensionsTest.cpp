/*
 * Checks that handlers added to one UI element, through the element or through a component on it,
 * end up in a single EventTrigger and run when the pointer goes down or clicks. The test builds a
 * canvas with one element, adds three handlers that write to a shared list, then presses and
 * releases at the middle of the screen.
 */
#include "OverlayTestFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/UIExtensions.h"

#include <vector>

namespace Lumora {
namespace {

using Testing::OverlayTestFixture;

TEST_F(OverlayTestFixture, AddEventAttachesSeveralHandlersToOneTrigger) {
    GameObject& canvas = GetWorld().CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& element = GetWorld().CreateObject("Element", &canvas);
    element.AddComponent<RectTransform>().SetSizeDelta({200.0f, 200.0f});
    const Image& image = element.AddComponent<Image>();

    std::vector<std::string> events;
    UIExtensions::AddEvent(image, EventTriggerType::PointerDown, [&](const PointerEvent&) { events.push_back("down"); });
    UIExtensions::AddEvent(element, EventTriggerType::PointerClick,
                           [&](const PointerEvent& event) { events.push_back("click " + event.pressedObject->GetName()); });
    UIExtensions::AddEvent(element, EventTriggerType::PointerClick, [&](const PointerEvent&) { events.push_back("click 2"); });
    std::vector<EventTrigger*> triggers;
    // Two event types and two ways of adding must still give one component, with an entry for each
    // handler.
    element.GetComponents(triggers);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]->Entries().size(), 3u);
    // Pins the numeric values, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(EventTriggerType::PointerDown), 2);
    EXPECT_EQ(static_cast<int>(EventTriggerType::PointerClick), 4);

    UiSystem& ui = engine->GetUi();
    ui.PointerDown(0, {540.0f, 960.0f});
    Run(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    ui.PointerUp(0, {540.0f, 960.0f});
    Run(kFrame);
    // A click needs both the press and the release on the element, and its handlers run in the
    // order in which they were added.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click Element", "click 2"}));
}

}  // namespace
}  // namespace Lumora
