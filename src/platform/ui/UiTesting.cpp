/*
 * Clicks UI from code by queueing a press and a release on UiSystem and stepping the world one
 * frame to deliver them. An object is first turned into a screen point, its centre, and the same
 * raycast that real input uses confirms that the click would reach it. WhyNotClickable alone makes
 * that decision, so CanClickObject and ClickObject agree. It returns the first obstacle it finds
 * as text, and an empty string means the object can be clicked.
 */
#include "platform/ui/UiTesting.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

#include <string>

namespace Lumora {

namespace {

// Like World::FindObject, but inactive objects are found too.
GameObject* FindIncludingInactive(const World& world, std::string_view path) {
    // "Canvas/Menu/Play" splits into "Canvas" and "Menu/Play". Without a slash, the whole path is
    // the root's name and the rest is empty.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : world.GetRoots()) {
        if (root->IsDestroyed() || root->GetName() != rootName) continue;
        // Roots may share a name, so a failed search under one goes on to the next.
        if (GameObject* found = root->FindChild(rest)) return found;
    }
    return nullptr;
}

bool Fail(std::string_view path, const std::string& reason) {
    Log::Warning("[UI Testing] Cannot click \"" + std::string(path) + "\": " + reason);
    return false;
}

std::string Describe(Vec2 p) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on one long chain of + here.
    std::string text = "(";
    // The cast drops the fraction, so 12.9 is logged as 12.
    text += std::to_string(static_cast<int>(p.x));
    text += ", ";
    text += std::to_string(static_cast<int>(p.y));
    text += ")";
    return text;
}

// Both events are delivered in one frame, in queue order. They share a position, so the release
// adds no movement and cannot start a drag.
void Click(World& world, UiSystem& ui, Vec2 position) {
    ui.PointerDown(kUiTestPointerId, position);
    ui.PointerUp(kUiTestPointerId, position);
    world.Step(kUiTestFrameSeconds);
}

}  // namespace

bool ClickAt(World& world, Vec2 screenPosition) {
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (!ui) {
        Log::Error("[UI Testing] Cannot click at " + Describe(screenPosition) + ": the world has no UiSystem");
        return false;
    }
    // Asked before the click, because its handlers may remove or cover what was hit.
    const bool hit = ui->Raycast(world, screenPosition) != nullptr;
    if (!hit) Log::Warning("[UI Testing] Nothing takes the pointer at " + Describe(screenPosition));
    // Injected even when nothing was hit, so a false result from here has still stepped the world
    // one frame.
    Click(world, *ui, screenPosition);
    return hit;
}

namespace {

// Empty when the object can be clicked (its centre in `centre`), else why it cannot.
std::string WhyNotClickable(World& world, std::string_view path, Vec2& centre) {
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (!ui) return "the world has no UiSystem";
    GameObject* object = FindIncludingInactive(world, path);
    if (!object) return "no such object";
    if (!object->IsActiveInHierarchy()) return "it is inactive";
    if (!UiLayout::FindRootCanvas(*object)) return "it is not under a canvas";
    // Looks at each canvas from the object up to the root, since a disabled one at any level hides
    // what is below it.
    for (const GameObject* o = object; o; o = o->GetParent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && !canvas->IsEnabled()) return "hidden: its canvas \"" + o->GetPath() + "\" is disabled";
    }
    if (CanvasGroup::Resolve(*object).alpha <= 0.0f) return "hidden: a canvas group fades it out (alpha 0)";

    const Rect rect = UiLayout::FrameOf(*object).ScreenRect();
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return "hidden: it has no area on screen";
    centre = rect.Center();
    const Vec2 screen = ui->GetScreen().size;
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) {
        return "hidden: its centre " + Describe(centre) + " is off screen";
    }
    GameObject* hit = ui->Raycast(world, centre);
    if (!hit) return "hidden: nothing at its centre " + Describe(centre) + " takes the pointer";
    // A hit on a descendant counts as reaching the object, because events climb from the hit
    // object to a handler. A button is thus not reported as covered by its own label.
    if (hit != object && !object->IsAncestorOf(*hit)) return "covered by \"" + hit->GetPath() + "\" at " + Describe(centre);
    return {};
}

}  // namespace

bool CanClickObject(World& world, std::string_view path) {
    Vec2 centre;
    return WhyNotClickable(world, path, centre).empty();
}

bool ClickObject(World& world, std::string_view path) {
    Vec2 centre;
    const std::string reason = WhyNotClickable(world, path, centre);
    if (!reason.empty()) return Fail(path, reason);
    // The click's handlers run as in a frame: a scene they load must not delete the button
    // whose handler is running.
    World::CallbackScope callbacks(world);
    // The system can be dereferenced: an empty reason means WhyNotClickable found it.
    Click(world, *world.GetSystem<UiSystem>(), centre);
    return true;
}

}  // namespace Lumora
