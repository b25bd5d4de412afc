/*
 * Counts the frames in a row that a button can be clicked, then clicks it, with a separate counter
 * for each button.
 */
#include "StartupPilot.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiTesting.h"
#include "publisher/EyeProtectionUI.h"

namespace Lumora {

bool StartupPilot::PressWhenReady(const char* path, int& readyFrames) {
    World& world = engine_.GetWorld();
    // A single unclickable frame discards the count: nine good frames and one bad one start again
    // from 0.
    readyFrames = CanClickObject(world, path) ? readyFrames + 1 : 0;
    if (readyFrames < kReactionFrames) return false;
    readyFrames = 0;
    return ClickObject(world, path);
}

void StartupPilot::BeforeFrame() {
    Engine::CurrentScope scope(engine_);
    if (!agreed_ && PressWhenReady(kAgreeButton, agreeReady_)) agreed_ = true;
    const EyeProtectionUI* notice = EyeProtectionUI::Instance();
    if (notice && notice->IsShowing() && PressWhenReady(kCloseNoticeButton, closeReady_)) ++noticesClosed_;
}

}  // namespace Lumora
