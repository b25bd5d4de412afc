#pragma once

#include "core/save/SimpleSaves.h"
#include "game/economy/DotNetDateTime.h"
#include "game/economy/RewardsHolder.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;
class Button;
class Canvas;
class IClock;
class Text;

// A free offer with a cool-down: taken, it grants its rewards and counts timerDurationInMinutes
// minutes down on the device's local clock (also while the game is closed), then offers itself
// again. The moment of the last take is kept in the save record "TimerProduct_<saveID>" as a
// .NET binary date-time code; a new offer (no record, code 0) is free at once. Authored:
//     { "type": "TimerRewardsHolder", "saveID": "daily_coins", "button": "Take:Button",
//       "timerText": "Take/Label:Text", "timerDurationInMinutes": 30 }
class TimerRewardsHolder : public RewardsHolder {
public:
    static constexpr const char* kSavePrefix = "TimerProduct_";
    static constexpr const char* DEFAULT_BUTTON_TEXT = "FREE";
    static constexpr const char* DEFAULT_BUTTON_KEY = "store.free";  // DEFAULT_BUTTON_TEXT in the player's language
    static constexpr float kMinTextWidth = 270.0f;

    TimerRewardsHolder() : RewardsHolder(kTickUpdate) {}
    static void Describe(FieldBuilder<TimerRewardsHolder>& fields);

    // The cool-down has run out (strictly longer ago than the duration).
    bool IsAvailable() const;
    // The take control: the light haptic and the button sound, the moment kept, the rewards.
    void OnButtonClicked();

    // "1:05:09" with an hour or more (whole days are not shown), "04:07" below. Reuses a buffer.
    const std::string& FormatTimer(int64_t remainingTicks);

    const DotNetDateTime& TimerStartTime() const { return timerStartTime_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const IClock& Clock() const;
    int64_t ElapsedTicks() const;
    int64_t DurationTicks() const;
    void SetWidths(float textWidth);

    std::string saveID_;
    Ref<Button> button_;
    Ref<Text> timerText_;
    int32_t timerDurationInMinutes_ = 0;

    SimpleLongSave* save_ = nullptr;  // owned by SaveController
    Ref<Canvas> canvas_;              // the page's canvas, off while the page is hidden
    DotNetDateTime timerStartTime_;
    std::string sb_;
    uint32_t clickSubscription_ = 0;
};

}  // namespace Lumora
