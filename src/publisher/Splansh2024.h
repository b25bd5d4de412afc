#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Lumora {

// The splash of the policy screen, shown once per launch: when its scene starts it turns the log
// off for the rest of the process, and the first time in a launch it reveals its child "policy"
// (the privacy-policy panel) after three seconds of scaled time. Loaded again in the same launch
// it hides its object at once and shows no panel.
class Splansh2024 : public Component {
public:
    static constexpr double kPolicyDelaySeconds = 3.0;

    Splansh2024() : Component(kNoTicks) {}

    // The splash has been shown in this launch (this engine's run).
    static bool isNoFirst();

    // Logs "policyShow" and activates the child named "policy".
    void policyShow();
    bool OnMessage(std::string_view method, const std::string& argument) override;

protected:
    void Start() override;
};

}  // namespace Lumora
