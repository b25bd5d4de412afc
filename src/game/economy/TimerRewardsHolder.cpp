#include "game/economy/TimerRewardsHolder.h"

#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "core/save/SaveController.h"
#include "core/strings/StringTable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <optional>

namespace Lumora {
namespace {

// Width a label needs for its text. There is no font here to measure with: digits and colons of
// the UI font are about 0.55 of the font size wide, which the countdown's labels only ever hold.
float EstimatedWidth(const Text& text) {
    size_t codePoints = 0;
    for (unsigned char c : text.GetText()) codePoints += (c & 0xC0) != 0x80 ? 1 : 0;
    return static_cast<float>(codePoints) * text.GetFontSize() * 0.55f;
}

void AppendTwoDigits(std::string& out, int64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

void SetWidth(RectTransform* rect, float width) {
    if (!rect) return;
    Vec2 size = rect->GetSizeDelta();
    size.x = width;
    rect->SetSizeDelta(size);
}

}  // namespace

void TimerRewardsHolder::Describe(FieldBuilder<TimerRewardsHolder>& fields) {
    fields.Field("saveID", &TimerRewardsHolder::saveID_)
        .Field("button", &TimerRewardsHolder::button_)
        .Field("timerText", &TimerRewardsHolder::timerText_)
        .Field("timerDurationInMinutes", &TimerRewardsHolder::timerDurationInMinutes_);
}

const IClock& TimerRewardsHolder::Clock() const { return Engine::Of(GetWorld())->GetClock(); }

void TimerRewardsHolder::Awake() {
    InitializeComponents();
    save_ = SaveController::GetSaveObject<SimpleLongSave>(kSavePrefix + saveID_);
    const int64_t code = save_ ? save_->Value() : 0;
    if (std::optional<DotNetDateTime> start = DotNetDateTime::FromBinary(code, Clock())) {
        timerStartTime_ = *start;
    } else {
        // A code no date-time has: the offer is treated as never taken, so the player loses nothing.
        Log::Error("[TimerRewardsHolder]: \"" + saveID_ + "\" holds no readable date-time (" + std::to_string(code) +
                   "); the offer is free");
        timerStartTime_ = DotNetDateTime{};
    }
    for (Reward* reward : Rewards()) {
        if (!reward->CheckDisableState()) continue;
        GetGameObject().SetActive(false);
        return;
    }
    sb_.reserve(16);
    canvas_ = GetGameObject().GetComponentInParent<Canvas>();
    if (Button* button = button_.Get()) {
        Ref<TimerRewardsHolder> self(this);
        clickSubscription_ = button->onClick.AddListener([self] {
            if (TimerRewardsHolder* holder = self.Get()) holder->OnButtonClicked();
        });
    }
}

int64_t TimerRewardsHolder::ElapsedTicks() const { return DotNetDateTime::Now(Clock()).ticks - timerStartTime_.ticks; }

int64_t TimerRewardsHolder::DurationTicks() const {
    return static_cast<int64_t>(timerDurationInMinutes_) * DotNetDateTime::kTicksPerMinute;
}

bool TimerRewardsHolder::IsAvailable() const { return ElapsedTicks() > DurationTicks(); }

void TimerRewardsHolder::Update() {
    // Nothing of it is drawn or pressed while its page is hidden: the countdown is brought up to
    // date on the first frame the page shows again (a press asks the clock itself).
    if (Canvas* canvas = canvas_.Get(); canvas && !canvas->IsEnabled()) return;
    Text* text = timerText_.Get();
    Button* button = button_.Get();
    const int64_t elapsed = ElapsedTicks();
    if (elapsed > DurationTicks()) {
        if (button) button->SetInteractable(true);
        const std::string& free = Strings::Get(DEFAULT_BUTTON_KEY);
        if (text && text->GetText() != free) text->SetText(free);
        return;
    }
    if (button) button->SetInteractable(false);
    const std::string& countdown = FormatTimer(DurationTicks() - elapsed);
    if (!text) return;
    // Set only when it changes: once a second, not every frame.
    if (text->GetText() != countdown) text->SetText(countdown);
    SetWidths(std::max(EstimatedWidth(*text), kMinTextWidth));
}

void TimerRewardsHolder::SetWidths(float textWidth) {
    SetWidth(timerText_ ? timerText_->GetGameObject().GetComponent<RectTransform>() : nullptr, textWidth + 5.0f);
    SetWidth(button_ ? button_->GetGameObject().GetComponent<RectTransform>() : nullptr, textWidth + 10.0f);
}

const std::string& TimerRewardsHolder::FormatTimer(int64_t remainingTicks) {
    sb_.clear();
    const int64_t totalSeconds = remainingTicks / DotNetDateTime::kTicksPerSecond;
    const int64_t hours = (totalSeconds / 3600) % 24;
    const int64_t minutes = (totalSeconds / 60) % 60;
    const int64_t seconds = totalSeconds % 60;
    if (hours >= 1) {
        if (hours >= 10) sb_ += static_cast<char>('0' + hours / 10);
        sb_ += static_cast<char>('0' + hours % 10);
        sb_ += ':';
    }
    AppendTwoDigits(sb_, minutes);
    sb_ += ':';
    AppendTwoDigits(sb_, seconds);
    return sb_;
}

void TimerRewardsHolder::OnButtonClicked() {
    // Two presses in one frame would otherwise both be paid: the control locks only at the update.
    if (!IsAvailable()) return;
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    if (const AudioClip& sound = AudioController::GetAudioClips().buttonSound; sound.IsValid()) AudioController::PlaySound(sound);
    const IClock& clock = Clock();
    timerStartTime_ = DotNetDateTime::Now(clock);
    if (save_) save_->SetValue(timerStartTime_.ToBinary(clock));
    ApplyRewards();
    SaveController::MarkAsSaveIsRequired();
}

void TimerRewardsHolder::OnDestroy() {
    if (Button* button = button_.Get(); button && clickSubscription_ != 0) button->onClick.RemoveListener(clickSubscription_);
}

}  // namespace Lumora
