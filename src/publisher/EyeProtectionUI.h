#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scheduler.h"

#include <string>
#include <string_view>

namespace Lumora {

class GameObject;
template <class T>
class FieldBuilder;

// The eye-protection notice: every 90 s of scaled time it asks the host for its custom
// advertisement, stops time and shows its panel (eysUI) until DisShow (the panel's close
// button) hides it and lets time run again. Scaled time stands still while the notice, or a
// pause, has stopped it, so the notice never comes twice without a DisShow in between.
//
// The first one made on an engine becomes the Instance and lives across scene loads (its object
// must be a root); a later one is left as it is, neither registered nor destroyed.
class EyeProtectionUI : public Component {
public:
    static constexpr double kIntervalSeconds = 90.0;

    EyeProtectionUI() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<EyeProtectionUI>& fields);

    // The current engine's first notice, while it exists.
    static EyeProtectionUI* Instance();

    // "ShowAD_YS" through the host ad bridge, time scale 0, the panel up.
    void Show();
    // Time scale 1, the panel down.
    void DisShow();
    // Shown and not yet dismissed.
    bool IsShowing() const { return showing_; }
    GameObject* GetPanel() const { return eysUI_.Get(); }

    // "Show" and "DisShow" as messages (the close button's SceneEvent).
    bool OnMessage(std::string_view method, const std::string& argument) override;

protected:
    void Awake() override;
    // Hides the panel and starts the timer: the first notice 90 s from now.
    void Start() override;
    // A notice that ends with its object gives time back.
    void OnDestroy() override;

private:
    void ScheduleNext();
    void OnTimer();

    Ref<GameObject> eysUI_;
    TimerHandle timer_;
    double nextShowTime_ = 0.0;  // scaled world time of the next notice
    bool showing_ = false;
};

}  // namespace Lumora
