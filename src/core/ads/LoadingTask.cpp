/*
 * Drives one task from activation to its single completion.
 */
#include "core/ads/LoadingTask.h"

namespace Lumora {

void LoadingTask::Activate() {
    isActive_ = true;
    OnTaskActivated();
}

void LoadingTask::CompleteTask(CompleteStatus status) {
    if (isFinished_) return;
    // Status and flag are set before listeners run, because GameLoading tests IsFinished when it
    // is called back.
    status_ = status;
    isFinished_ = true;
    OnTaskCompleted.Invoke(status);
}

}  // namespace Lumora
