#pragma once

#include "platform/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace Lumora {

// An animation controller reduced to what game code talks to: bool, float, int and trigger
// parameters by name, clip overrides by clip name, and the weights of its layers (layer 0 is
// the base layer; the upper layers blend poses such as aiming over it). The graphical back end
// reads all of it to pose the figure; headless, tests read it back.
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
    // Authored "layerCount" (at least 1). The base layer weighs 1, upper layers start at 0
    // until someone blends them in, as in the usual authoring tools.
    int GetLayerCount() const { return layerCount_ < 1 ? 1 : layerCount_; }
    // Weights are kept within 0..1; a layer outside 0..count-1 is ignored (reads 0).
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    template <class Builder>
    static void Describe(Builder& b) {
        b.Field("controller", &Animator::controller_)
            .Field("speed", &Animator::speed_)
            .Field("layerCount", &Animator::layerCount_);
    }

protected:
    void LateUpdate() override;

private:
    std::string controller_;
    float speed_ = 1.0f;
    int layerCount_ = 1;
    std::map<int, float> layerWeights_;  // only layers whose weight was set
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> triggerCounts_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace Lumora
