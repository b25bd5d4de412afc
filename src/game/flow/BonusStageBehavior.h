#pragma once

#include "core/types/SimpleCallback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class BonusStageData;
class FirstStageFinishBehavior;
class ObstacleBehavior;

// The bonus stretch behind the first-stage finish, made new for each level and destroyed with it.
//
// Minimal for now: it stands at the first finish, knows its catalogue record, notices when the
// first finish is reached, and clears its own obstacles. The second finish, the chest and the
// stripes come with the finishes work.
class BonusStageBehavior : public Component {
public:
    // `firstStageFinish` may be null (a level without a finish); the stage then stays where it is.
    void Init(const BonusStageData& bonusStageData, FirstStageFinishBehavior* firstStageFinish);
    void Clear();

    // The catalogue record passed to Init (the level's override template does not change it).
    const BonusStageData* GetData() const { return data_; }
    FirstStageFinishBehavior* GetFirstStageFinish() const { return firstStageFinish_.Get(); }
    bool IsStarted() const { return started_; }
    size_t GetObstacleCount() const { return obstacles_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStarted();
    void UnsubscribeFromFirstFinish();

    const BonusStageData* data_ = nullptr;
    std::vector<Ref<ObstacleBehavior>> obstacles_;
    Ref<FirstStageFinishBehavior> firstStageFinish_;
    SimpleCallback::ListenerId startedToken_ = 0;
    bool subscribed_ = false;
    bool started_ = false;
};

}  // namespace Lumora
