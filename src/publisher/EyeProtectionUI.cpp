/*
 * Interrupts play at a fixed rhythm of scaled time with a notice panel. Start sets the first due
 * time, ScheduleNext turns it into a one-shot timer, and OnTimer shows the notice, moves the due
 * time on and schedules again. The next timer is therefore already pending while the panel is up;
 * it counts scaled time, so it cannot run out before DisShow restores the scale.
 */
#include "publisher/EyeProtectionUI.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "publisher/ADSS.h"

namespace Lumora {
namespace {

// The first notice made on one engine.
struct EyeProtectionState {
    Ref<EyeProtectionUI> instance;
};

}  // namespace

void EyeProtectionUI::Describe(FieldBuilder<EyeProtectionUI>& fields) { fields.Field("eysUI", &EyeProtectionUI::eysUI_); }

EyeProtectionUI* EyeProtectionUI::Instance() { return Engine::CurrentService<EyeProtectionState>().instance.Get(); }

void EyeProtectionUI::Awake() {
    EyeProtectionState& state = Engine::CurrentService<EyeProtectionState>();
    if (state.instance) return;
    state.instance = this;
    GetWorld().SetPersistent(GetGameObject());
}

void EyeProtectionUI::Start() {
    if (GameObject* panel = eysUI_.Get()) {
        panel->SetActive(false);
    } else {
        Log::Error("[EyeProtectionUI]: \"" + GetGameObject().GetPath() + "\" has no notice panel (eysUI)");
    }
    nextShowTime_ = GetWorld().GetTime().CurrentTime() + kIntervalSeconds;
    ScheduleNext();
}

void EyeProtectionUI::ScheduleNext() {
    // Due times are counted from the first, so frame rounding never makes the notices drift.
    const double wait = std::max(0.0, nextShowTime_ - GetWorld().GetTime().CurrentTime());
    // The callback looks the component up again through the Ref, so a timer that outlives it does
    // nothing.
    Ref<EyeProtectionUI> self(this);
    timer_ = GetWorld().GetScheduler().After(
        wait,
        [self] {
            if (EyeProtectionUI* notice = self.Get()) notice->OnTimer();
        },
        TimeMode::Scaled, GetHandleId());
}

void EyeProtectionUI::OnTimer() {
    Show();
    // Adds to the due time, not to the current time: due at 100 but run at 100.02, the next is due
    // at 190 and waits 89.98 s.
    nextShowTime_ += kIntervalSeconds;
    ScheduleNext();
}

void EyeProtectionUI::Show() {
    ADSS::Ins(GetWorld()).ShowCustomAd();
    GetWorld().GetTime().SetTimeScale(0.0f);
    showing_ = true;
    if (GameObject* panel = eysUI_.Get()) panel->SetActive(true);
}

void EyeProtectionUI::DisShow() {
    GetWorld().GetTime().SetTimeScale(1.0f);
    showing_ = false;
    if (GameObject* panel = eysUI_.Get()) panel->SetActive(false);
}

void EyeProtectionUI::OnDestroy() {
    // Only a notice that is up may reset the scale; otherwise destroying it would end a pause set
    // elsewhere.
    if (IsShowing()) GetWorld().GetTime().SetTimeScale(1.0f);
}

bool EyeProtectionUI::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method == "Show") {
        Show();
    } else if (method == "DisShow") {
        DisShow();
    } else {
        return false;
    }
    return true;
}

}  // namespace Lumora
