#pragma once

#include "platform/scene/Component.h"

#include <filesystem>

namespace Lumora {

class TemplateLibrary;

// The currency start-up ("Currencies"): reads content/economy/Currencies.json and initialises
// the currency controller, once per engine. It stands first on the Game scene's controller
// object so that it wakes before the game controller sets up the upgrades and the drops; once
// the currencies are up, a scene loaded again finds them as they are.
class CurrencyInitModule : public Component {
public:
    CurrencyInitModule() : Component(kNoTicks) {}

    // Does nothing when the currencies are already up. False when the content had problems
    // (each logged); the currencies are up either way.
    static bool Run(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);

protected:
    void Awake() override;
};

}  // namespace Lumora
