/*
 * Keeps named parameters in maps that gain an entry on first write, so reading an unset name gives
 * false, zero or the clip's own name. Setting a trigger raises a flag and adds to a running count.
 * LateUpdate lowers the flags but leaves the counts, so a reader that compares counts between its
 * own visits still notices a trigger already consumed.
 */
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
    // Lowers the flag only: the count keeps the set that happened, and an unknown name is not
    // added.
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const { return Lookup(triggers_, name, false); }
int Animator::TriggerCount(std::string_view name) const { return Lookup(triggerCounts_, name, 0); }

std::string Animator::GetClip(std::string_view clip) const {
    auto it = overrides_.find(clip);
    return it != overrides_.end() ? it->second : std::string(clip);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= GetLayerCount()) return;
    layerWeights_[layer] = weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= GetLayerCount()) return 0.0f;
    auto it = layerWeights_.find(layer);
    if (it != layerWeights_.end()) return it->second;
    // Unset layers take the default: with three layers and nothing stored, the weights read 1, 0,
    // 0.
    return layer == 0 ? 1.0f : 0.0f;
}

void Animator::LateUpdate() {
    // The controller consumes triggers once per frame, as a state machine would.
    for (auto& [name, set] : triggers_) set = false;
}

}  // namespace Lumora
