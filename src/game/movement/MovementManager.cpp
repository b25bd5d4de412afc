#include "game/movement/MovementManager.h"

#include "game/level/ContentData.h"
#include "game/movement/OppositeMover.h"
#include "game/squad/PlayerBehavior.h"

#include <algorithm>

namespace Lumora {
namespace {

std::vector<Ref<OppositeMover>>& Movers() {
    static std::vector<Ref<OppositeMover>> movers;
    return movers;
}

void DropDestroyed() {
    auto& movers = Movers();
    movers.erase(std::remove_if(movers.begin(), movers.end(), [](const Ref<OppositeMover>& m) { return !m.Get(); }),
                 movers.end());
}

}  // namespace

void MovementManager::RegisterOppositeMover(OppositeMover& mover) {
    DropDestroyed();
    if (IsRegistered(mover)) return;
    Movers().emplace_back(&mover);
}

void MovementManager::RemoveOppositeMover(OppositeMover& mover) {
    auto& movers = Movers();
    for (auto it = movers.begin(); it != movers.end(); ++it) {
        if (it->Get() == &mover) {
            movers.erase(it);
            return;
        }
    }
}

bool MovementManager::IsRegistered(const OppositeMover& mover) {
    for (const Ref<OppositeMover>& m : Movers()) {
        if (m.Get() == &mover) return true;
    }
    return false;
}

size_t MovementManager::RegisteredCount() {
    DropDestroyed();
    return Movers().size();
}

void MovementManager::StopMoving() {
    DropDestroyed();
    for (const Ref<OppositeMover>& m : Movers()) {
        if (OppositeMover* mover = m.Get()) mover->SetMoveSpeed(false, 0.0f);
    }
    if (PlayerBehavior* player = PlayerBehavior::Instance()) player->SetIsMovingForward(false);
}

void MovementManager::UnloadStatic() { Movers().clear(); }

void MovementManager::SetPlayer(PlayerBehavior* player) { player_ = Ref<PlayerBehavior>(player); }

void MovementManager::Init(MovementModeType movementModeType, const RoadData& roadData) {
    hasMode_ = true;
    modeType_ = movementModeType;
    roadWidth_ = roadData.GetRoadWidth();
    position_ = Vec3();
}

void MovementManager::ResetMovement() {
    if (hasMode_) position_ = Vec3();
}

void MovementManager::SetInitialPosition(float z) { position_ = Vec3(0.0f, 0.0f, z); }

}  // namespace Lumora
