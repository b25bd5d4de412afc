#pragma once

#include "game/movement/OppositeMover.h"
#include "game/track/IDropableItem.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

// Base of the dropped objects: the drop's data and flags. Drops move towards the squad like the
// other track elements once thrown.
class BaseDropBehaviour : public OppositeMover, public IDropableItem {
public:
    bool IsRewarded() const override { return isRewarded_; }
    void SetIsRewarded(bool rewarded) override { isRewarded_ = rewarded; }
    bool IsPicked() const override { return isPicked_; }
    GameObject& GetObject() const override { return GetGameObject(); }
    const DropData& GetDropData() const override { return dropData_; }
    int32_t GetDropAmount() const override { return dropData_.amount; }
    DropableItemType GetDropType() const override { return dropData_.dropType; }
    bool IsPickable(const CharacterBehavior* /*character*/) const override { return true; }

    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("autoPickDelay", &BaseDropBehaviour::autoPickDelay_);
    }

protected:
    bool isRewarded_ = false;
    bool isPicked_ = false;
    DropData dropData_;
    float availableToPickDelay_ = 0.0f;
    float autoPickDelay_ = 0.0f;  // authored; nothing reads it
};

}  // namespace Lumora
