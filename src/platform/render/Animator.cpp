#include "platform/render/Animator.h"

namespace Lumora {
namespace {

template <class Map, class T>
T Lookup(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

bool Animator::GetBool(std::string_view name) const { return Lookup(bools_, name, false); }
float Animator::GetFloat(std::string_view name) const { return Lookup(floats_, name, 0.0f); }
int Animator::GetInteger(std::string_view name) const { return Lookup(ints_, name, 0); }

void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
    ++triggerCounts_[std::string(name)];
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const { return Lookup(triggers_, name, false); }
int Animator::TriggerCount(std::string_view name) const { return Lookup(triggerCounts_, name, 0); }

std::string Animator::GetClip(std::string_view clip) const {
    auto it = overrides_.find(clip);
    return it != overrides_.end() ? it->second : std::string(clip);
}

void Animator::LateUpdate() {
    // The controller consumes triggers once per frame, as a state machine would.
    for (auto& [name, set] : triggers_) set = false;
}

}  // namespace Lumora
