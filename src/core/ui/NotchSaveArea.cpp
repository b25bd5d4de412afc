/*
 * Turns the screen's safe area and a per-engine bottom offset into the anchors of a UI rectangle.
 * Registering or enabling a component fits it at once through Refresh, which remembers the screen
 * and offset it used. LateUpdate compares those with the current values and refits only when they
 * differ, so setting the offset just stores a number that enabled components pick up in their next
 * LateUpdate.
 */
#include "core/ui/NotchSaveArea.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Lumora {

namespace {

// The banner room of one engine's screen.
struct BannerRoom {
    float pixels = 0.0f;
};

float& BottomOffset() { return Engine::CurrentService<BannerRoom>().pixels; }

}  // namespace

void NotchSaveArea::RegisterRectTransform(RectTransform* rect) {
    if (!rect) {
        Log::Error("[Notch Save Area]: A null rectangle can't be kept inside the safe area.");
        return;
    }
    GameObject& object = rect->GetGameObject();
    NotchSaveArea* area = object.GetComponent<NotchSaveArea>();
    if (!area) area = &object.AddComponent<NotchSaveArea>();
    area->Refresh();
}

void NotchSaveArea::SetBottomOffset(float pixels) { BottomOffset() = pixels > 0.0f ? pixels : 0.0f; }

float NotchSaveArea::GetBottomOffset() { return BottomOffset(); }

void NotchSaveArea::SafeAnchors(const Screen& screen, float bottomOffset, Vec2& anchorMin, Vec2& anchorMax) {
    const Rect& safe = screen.safeArea;
    // Capping the offset at the safe height keeps the lower anchor from passing the upper one.
    // With a 1000 x 2000 screen, a safe area from y 100 with height 1800 and an offset of 90, the
    // vertical anchors are 190 / 2000 = 0.095 and 1900 / 2000 = 0.95.
    const float offset = std::clamp(bottomOffset, 0.0f, safe.height);
    // A screen without a size yet divides by 1 instead of 0, so the anchors stay finite.
    const float width = screen.size.x > 0.0f ? screen.size.x : 1.0f;
    const float height = screen.size.y > 0.0f ? screen.size.y : 1.0f;
    anchorMin = {safe.x / width, (safe.y + offset) / height};
    anchorMax = {(safe.x + safe.width) / width, (safe.y + safe.height) / height};
}

void NotchSaveArea::Refresh() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) {
        // Without a rectangle fitted_ stays false and LateUpdate comes back here each frame; the
        // flag keeps that to one log entry per component.
        if (!reportedMissingRect_) {
            Log::Error("[Notch Save Area]: " + GetGameObject().GetPath() + " has no RectTransform to fit.");
            reportedMissingRect_ = true;
        }
        return;
    }
    const Screen& screen = CurrentScreen();
    const float offset = GetBottomOffset();
    Vec2 anchorMin;
    Vec2 anchorMax;
    SafeAnchors(screen, offset, anchorMin, anchorMax);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    fittedScreen_ = screen;
    fittedOffset_ = offset;
    fitted_ = true;
}

void NotchSaveArea::OnEnable() { Refresh(); }

// Late, so that a screen change made during the frame is fitted before the frame is drawn.
void NotchSaveArea::LateUpdate() {
    if (!IsFitted(CurrentScreen(), GetBottomOffset())) Refresh();
}

const Screen& NotchSaveArea::CurrentScreen() const {
    // Static because the function returns a reference, which must stay valid after the call when
    // the world has no UiSystem.
    static const Screen kHeadless;
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    return ui ? ui->GetScreen() : kHeadless;
}

bool NotchSaveArea::IsFitted(const Screen& screen, float offset) const {
    // Exact float comparison works here since the remembered values are plain copies of the ones
    // compared. Until the first successful fit the result is false, whatever the screen.
    return fitted_ && fittedOffset_ == offset && fittedScreen_.size.x == screen.size.x &&
           fittedScreen_.size.y == screen.size.y && fittedScreen_.safeArea == screen.safeArea;
}

}  // namespace Lumora
