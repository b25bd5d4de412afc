#pragma once

#include "platform/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace Lumora {

// An animation controller reduced to what game code talks to: bool, float, int and trigger
// parameters by name, and clip overrides by clip name. The graphical back end reads the
// parameters to pose the figure; headless, tests read them back.
class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;
    // A trigger stays set until the controller consumes it (next frame) or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // How many times a trigger was set since the component was made (for tests and the renderer).
    int TriggerCount(std::string_view name) const;

    const std::string& GetController() const { return controller_; }
    void OverrideClip(std::string_view clip, std::string_view replacement) { overrides_[std::string(clip)] = replacement; }
    std::string GetClip(std::string_view clip) const;
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    template <class Builder>
    static void Describe(Builder& b) {
        b.Field("controller", &Animator::controller_).Field("speed", &Animator::speed_);
    }

protected:
    void LateUpdate() override;

private:
    std::string controller_;
    float speed_ = 1.0f;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> triggerCounts_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace Lumora
