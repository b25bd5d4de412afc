#pragma once

#include "game/records/IPickableGameplayElement.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <vector>

namespace Lumora {

// One row of gates and boosters across the road, of which the squad can take only one: when a
// member is picked up, every member stops being pickable. The row's depth is its first member's
// record Z; an element joins when its Z is within kRowTolerance of that (not of the nearest
// member), so a row never drifts along the road.
//
// Members are components (gates, boosters), held by weak handles. The group subscribes to their
// OnPickedUp and unsubscribes when it goes, so it may be dropped while the pooled members live on. Not copyable or movable: the subscriptions point at it.
class HorizontalGroup {
public:
    static constexpr float kRowTolerance = 0.2f;

    explicit HorizontalGroup(IPickableGameplayElement& first);
    ~HorizontalGroup();
    HorizontalGroup(const HorizontalGroup&) = delete;
    HorizontalGroup& operator=(const HorizontalGroup&) = delete;

    // Adds the element and returns true exactly when |element Z − row Z| < kRowTolerance.
    bool TryAdd(IPickableGameplayElement& element);

    float GetPosZ() const { return posZ_; }
    size_t Count() const { return pickables_.size(); }

private:
    struct Member {
        Ref<IPickableGameplayElement> element;
        PickedUpEvent::ListenerId token = 0;
        bool subscribed = false;
    };

    void Add(IPickableGameplayElement& element);
    void OnMemberPickedUp();
    void UnsubscribeAll();

    std::vector<Member> pickables_;
    float posZ_ = 0.0f;
};

}  // namespace Lumora
