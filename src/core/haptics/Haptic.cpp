/*
 * Gates vibration requests on the player's switch and passes them to the installed wrapper. All
 * state sits in one State per engine, reached through TheState. SetWrapper comes first, then Init,
 * which loads the switch and starts the wrapper; until Init or SetActive turns isActive on, Play
 * does nothing. SetActive updates the switch, the save record and the listeners, in that order.
 */
#include "core/haptics/Haptic.h"

#include "core/save/SaveController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <utility>
#include <vector>

namespace Lumora {
namespace {

// The vibration front of one engine.
struct State {
    std::unique_ptr<BaseHapticWrapper> wrapper;
    HapticSave* save = nullptr;  // owned by the save controller
    bool isActive = false;
    bool isInitialized = false;
    bool verboseLogging = false;
    // Starts at 1 because AddStateChangedListener answers 0 for an empty listener, so 0 does not
    // name a subscription.
    int nextListenerId = 1;
    std::vector<std::pair<int, Haptic::StateChangedListener>> listeners;
};

State& TheState() { return Engine::CurrentService<State>(); }

}  // namespace

void Haptic::SetWrapper(std::unique_ptr<BaseHapticWrapper> wrapper) {
    State& state = TheState();
    state.wrapper = std::move(wrapper);
    // The new wrapper has not been started, so Init must run again before IsInitialized is true.
    state.isInitialized = false;
}

BaseHapticWrapper* Haptic::Wrapper() { return TheState().wrapper.get(); }

void Haptic::Init() {
    State& state = TheState();
    // The switch is settled before the wrapper check, so it is loaded and can be saved even where
    // nothing can vibrate.
    state.save = SaveController::GetSaveObject<HapticSave>(SAVE_NAME);
    if (state.save) {
        state.isActive = state.save->IsActive();
    } else {
        Log::Error("[Haptic]: The \"haptic\" save record is not available; vibration is on and the switch is not saved");
        state.isActive = true;
    }
    if (!state.wrapper) {
        Log::Warning("[Haptic]: Unsupported platform");
        return;
    }
    state.isInitialized = true;
    state.wrapper->Init();
    // Has to follow the wrapper's Init, which may empty the pattern table, as
    // VibratorHapticWrapper's does.
    state.wrapper->RegisterPattern(PATTERN_LIGHT);
}

bool Haptic::IsInitialized() { return TheState().isInitialized; }

bool Haptic::IsActive() { return TheState().isActive; }

void Haptic::SetActive(bool active) {
    State& state = TheState();
    state.isActive = active;
    if (state.save) {
        state.save->SetActive(active);
        SaveController::MarkAsSaveIsRequired();
    }
    if (state.verboseLogging) {
        Log::Info(std::string("[Haptic]: Haptic state changed: ") + (active ? "Active" : "Disabled"));
    }
    // A copy, so that a listener may subscribe or unsubscribe while it is called.
    const auto listeners = state.listeners;
    for (const auto& [id, listener] : listeners) listener(active);
}

bool Haptic::VerboseLogging() { return TheState().verboseLogging; }
void Haptic::SetVerboseLogging(bool verbose) { TheState().verboseLogging = verbose; }

int Haptic::AddStateChangedListener(StateChangedListener listener) {
    State& state = TheState();
    if (!listener) return 0;
    const int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Haptic::RemoveStateChangedListener(int id) {
    // Also called while things go: it neither makes the service nor needs an engine.
    if (State* state = Engine::FindCurrentService<State>()) {
        std::erase_if(state->listeners, [id](const auto& entry) { return entry.first == id; });
    }
}

void Haptic::Play(const HapticData& hapticData) { Play(hapticData.duration, hapticData.intensity); }

void Haptic::Play(float duration, float intensity) {
    State& state = TheState();
    // The form !(duration > 0) also turns NaN away, since comparisons with NaN are false; a test
    // for duration <= 0 would let it through.
    if (!state.isActive || !(duration > 0.0f) || !state.wrapper) return;
    state.wrapper->Play(duration, intensity);
}

// Only the id is passed on; the events in `pattern` are not read here.
void Haptic::Play(const HapticPattern& pattern) { Play(std::string_view(pattern.id)); }

void Haptic::Play(std::string_view patternID) {
    State& state = TheState();
    if (!state.isActive || !state.wrapper) return;
    state.wrapper->Play(patternID);
}

void Haptic::RegisterPattern(const HapticPattern& hapticPattern) {
    State& state = TheState();
    // Not gated by the switch, so a pattern registered while vibration is off can play once it is
    // on. Without a wrapper the pattern is dropped, not kept for a later one.
    if (state.wrapper) state.wrapper->RegisterPattern(hapticPattern);
}

}  // namespace Lumora
