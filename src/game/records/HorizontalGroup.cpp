/*
 * Links the pickables of one row through their pick-up events: taking one makes the group disable
 * all that still exist and then drop its subscriptions. The subscribed flags let the destructor
 * repeat that clean-up without removing a listener twice.
 */
#include "game/records/HorizontalGroup.h"

#include <cmath>

namespace Lumora {

HorizontalGroup::HorizontalGroup(IPickableGameplayElement& first) : posZ_(first.GetPosZ()) { Add(first); }

HorizontalGroup::~HorizontalGroup() { UnsubscribeAll(); }

bool HorizontalGroup::TryAdd(IPickableGameplayElement& element) {
    // A row at 10 accepts 10.1 and refuses 10.3. The negated test also refuses a NaN distance,
    // which a plain >= would let in.
    if (!(std::fabs(element.GetPosZ() - posZ_) < kRowTolerance)) return false;
    Add(element);
    return true;
}

void HorizontalGroup::Add(IPickableGameplayElement& element) {
    Member member;
    member.element = Ref<IPickableGameplayElement>(&element);
    member.token = element.OnPickedUp().AddListener([this](IPickableGameplayElement&) { OnMemberPickedUp(); });
    member.subscribed = true;
    pickables_.push_back(std::move(member));
}

// Includes the member just taken.
void HorizontalGroup::OnMemberPickedUp() {
    for (Member& member : pickables_) {
        if (IPickableGameplayElement* element = member.element.Get()) element->SetCanBePickedUp(false);
    }
    UnsubscribeAll();
}

void HorizontalGroup::UnsubscribeAll() {
    for (Member& member : pickables_) {
        if (!member.subscribed) continue;
        member.subscribed = false;
        // A member destroyed with its pool took its subscriptions with it.
        if (IPickableGameplayElement* element = member.element.Get()) element->OnPickedUp().RemoveListener(member.token);
    }
}

}  // namespace Lumora
