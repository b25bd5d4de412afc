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
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : world.GetRoots()) {
        if (root->IsDestroyed() || root->GetName() != rootName) continue;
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
    text += std::to_string(static_cast<int>(p.x));
    text += ", ";
    text += std::to_string(static_cast<int>(p.y));
    text += ")";
    return text;
}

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
    const bool hit = ui->Raycast(world, screenPosition) != nullptr;
    if (!hit) Log::Warning("[UI Testing] Nothing takes the pointer at " + Describe(screenPosition));
    Click(world, *ui, screenPosition);
    return hit;
}

bool ClickObject(World& world, std::string_view path) {
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (!ui) return Fail(path, "the world has no UiSystem");
    GameObject* object = FindIncludingInactive(world, path);
    if (!object) return Fail(path, "no such object");
    if (!object->IsActiveInHierarchy()) return Fail(path, "it is inactive");
    if (!UiLayout::FindRootCanvas(*object)) return Fail(path, "it is not under a canvas");
    for (const GameObject* o = object; o; o = o->GetParent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && !canvas->IsEnabled()) return Fail(path, "hidden: its canvas \"" + o->GetPath() + "\" is disabled");
    }
    if (CanvasGroup::Resolve(*object).alpha <= 0.0f) return Fail(path, "hidden: a canvas group fades it out (alpha 0)");

    const Rect rect = UiLayout::FrameOf(*object).ScreenRect();
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return Fail(path, "hidden: it has no area on screen");
    const Vec2 centre = rect.Center();
    const Vec2 screen = ui->GetScreen().size;
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) {
        return Fail(path, "hidden: its centre " + Describe(centre) + " is off screen");
    }
    GameObject* hit = ui->Raycast(world, centre);
    if (!hit) return Fail(path, "hidden: nothing at its centre " + Describe(centre) + " takes the pointer");
    if (hit != object && !object->IsAncestorOf(*hit)) {
        return Fail(path, "covered by \"" + hit->GetPath() + "\" at " + Describe(centre));
    }
    Click(world, *ui, centre);
    return true;
}

}  // namespace Lumora
