/*
 * Combines canvas groups into one state, in two directions: Resolve climbs from an object through
 * its parents, while Apply takes a single step down from a parent's known state. Applying from the
 * root down, starting with a default state, follows the same rules as Resolve, so a change to them
 * belongs in both.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace Lumora {

namespace {

// A group that fails this has no effect at all, not even through its ignore flag.
bool Counts(const Component& c) { return c.IsEnabled() && !c.IsDestroyed(); }

}  // namespace

CanvasGroupState CanvasGroup::Apply(const CanvasGroupState& parentState, const GameObject& object) {
    // A group that ignores its parents cuts off everything above, but the other groups on the
    // same object still combine with it, as Resolve does.
    bool cutOff = false;
    // Needs its own pass, since the group that ignores its parents may come after others on the
    // object, and the starting state must be known before anything is multiplied.
    for (const auto& c : object.GetComponents()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (group && Counts(*group) && group->ignoreParentGroups_) cutOff = true;
    }
    CanvasGroupState state = cutOff ? CanvasGroupState{} : parentState;
    for (const auto& c : object.GetComponents()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (!group || !Counts(*group)) continue;
        // With a parent alpha of 0.5 and groups of 0.5 and 0.8 here, the result is 0.2, or 0.4
        // when one of them cuts off the parents.
        state.alpha *= group->alpha_;
        state.interactable = state.interactable && group->interactable_;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
    }
    return state;
}

CanvasGroupState CanvasGroup::Resolve(const GameObject& object) {
    CanvasGroupState state;
    for (const GameObject* o = &object; o; o = o->GetParent()) {
        bool stop = false;
        for (const auto& c : o->GetComponents()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !Counts(*group)) continue;
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            // Only noted here, so that the object's remaining groups still combine before the
            // climb ends.
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return state;
}

}  // namespace Lumora
