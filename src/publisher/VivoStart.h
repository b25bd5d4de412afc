#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Lumora {

template <class T>
class FieldBuilder;

// The start-up screens' way forward: with m_index 0 (the splash) it moves to the scene "Policy"
// two seconds after its scene starts; the policy screen's agree button calls Agree, which turns
// the log off and loads the game (build index 2). Refuse does nothing: the game waits for an
// agreement.
class VivoStart : public Component {
public:
    static constexpr double kPolicyDelaySeconds = 2.0;
    static constexpr int kMenuBuildIndex = 2;
    static constexpr const char* kPolicyScene = "Policy";
    static constexpr const char* kAgreeLogLine = "[VivoStart]: loading the menu scene";

    VivoStart() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<VivoStart>& fields);

    // Loads the scene "Policy".
    void OpenPolicy();
    // Logs kAgreeLogLine, turns the log off, loads build index 2.
    void Agree();
    void Refuse();

    int32_t GetIndex() const { return m_index_; }
    // "OpenPolicy", "Agree" and "Refuse" as messages (the buttons' SceneEvents).
    bool OnMessage(std::string_view method, const std::string& argument) override;

protected:
    void Start() override;

private:
    int32_t m_index_ = 0;
};

}  // namespace Lumora
