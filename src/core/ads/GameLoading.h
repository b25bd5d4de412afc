#pragma once

#include "core/ads/LoadingTask.h"

#include <cstddef>
#include <memory>

namespace Lumora {

// The start-up loading routine of the current engine: runs its queued tasks one at a time, in
// the order they were added. A task added while none runs is activated at once; the next one
// when the running task completes (a task that never completes holds the queue).
class GameLoading {
public:
    static void AddTask(std::shared_ptr<LoadingTask> task);
    // Tasks queued and not yet activated.
    static size_t PendingTaskCount();
    // The task that runs now, or null.
    static const LoadingTask* RunningTask();
};

}  // namespace Lumora
