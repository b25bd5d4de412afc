/*
 * Holds the monetisation switches and a copy of the settings as one state per engine. Init fills
 * it, the getters read it, and UnloadStatic replaces it with a fresh one.
 */
#include "core/ads/Monetization.h"

#include "platform/engine/Engine.h"

#include <optional>

namespace Lumora {
namespace {

struct MonetizationState {
    // Empty until Init, which lets Settings tell "not initialised" from settings that are all
    // defaults.
    std::optional<MonetizationSettings> settings;
    bool isActive = false;
    bool debugMode = false;
    bool verboseLogging = false;
};

MonetizationState& State() { return Engine::CurrentService<MonetizationState>(); }

}  // namespace

void Monetization::Init(const MonetizationSettings& settings) {
    MonetizationState& state = State();
    state.settings = settings;
    state.isActive = settings.isModuleActive;
    state.debugMode = settings.debugMode;
    state.verboseLogging = settings.verboseLogging;
}

bool Monetization::IsActive() { return State().isActive; }
bool Monetization::DebugMode() { return State().debugMode; }
bool Monetization::VerboseLogging() { return State().verboseLogging; }

const MonetizationSettings* Monetization::Settings() {
    const MonetizationState& state = State();
    // Points into the stored copy, so the pointer must not be kept across UnloadStatic.
    return state.settings ? &*state.settings : nullptr;
}

void Monetization::UnloadStatic() { State() = MonetizationState{}; }

}  // namespace Lumora
