#include "game/track/GateBehavior.h"

#include "game/level/LevelElementData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void GateBehavior::Init(const AbstractLevelData* data) {
    const auto* gateData = dynamic_cast<const GateLevelData*>(data);
    if (!gateData) {
        Log::Error("You are trying to init GateBehavior with the wrong data!");
        return;
    }
    data_ = gateData;
    GetTransform().SetPosition(gateData->GetPosition());
    RegisterMovement();
    isInited_ = true;
    canBePickedUp_ = true;
    OnInit(*gateData);
}

void GateBehavior::Clear() {
    if (!isInited_) return;
    isInited_ = false;
    GetGameObject().SetActive(false);
    if (Collider* collider = gateCollider_.Get()) collider->SetEnabled(true);
    RemoveMover();
}

float GateBehavior::GetPosZ() const { return data_ ? data_->GetPosition().z : 0.0f; }

}  // namespace Lumora
