#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

template <class T>
class FieldBuilder;
class GameObject;

// What the canvas groups at and above an object make of it.
struct CanvasGroupState {
    float alpha = 1.0f;          // multiplies the colour alpha of every graphic below
    bool interactable = true;    // buttons below take clicks
    bool blocksRaycasts = true;  // graphics below can be hit by the pointer
};

// Fades and locks a subtree. Values combine with the enabled groups above (alphas multiply,
// flags must all be true) up to and including the first object with a group that ignores its
// parent groups.
class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(kNoTicks) {}  // data only: no per-step hooks
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<CanvasGroup>& fields);

    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool GetBlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The combined state at an object, walking up its parents.
    static CanvasGroupState Resolve(const GameObject& object);
    // One step down a tree walk: the state at `object` given the state at its parent.
    static CanvasGroupState Apply(const CanvasGroupState& parentState, const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Lumora
