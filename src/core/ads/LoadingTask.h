#pragma once

#include "core/types/SimpleCallback.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Lumora {

enum class CompleteStatus : int32_t { Skipped = 0, Completed = 1, Failed = 2 };
inline constexpr std::pair<std::string_view, CompleteStatus> kCompleteStatusNames[] = {
    {"Skipped", CompleteStatus::Skipped}, {"Completed", CompleteStatus::Completed}, {"Failed", CompleteStatus::Failed}};

// One step of the start-up loading routine (GameLoading): activated once, it ends by calling
// CompleteTask, at once or later. A step that cannot run completes itself as Failed.
class LoadingTask {
public:
    virtual ~LoadingTask() = default;

    bool IsActive() const { return isActive_; }
    bool IsFinished() const { return isFinished_; }
    CompleteStatus Status() const { return status_; }

    // Raised once, when the task completes.
    MulticastCallback<CompleteStatus> OnTaskCompleted;

    // Marks the task active and runs OnTaskActivated. Called by GameLoading.
    void Activate();
    // Stores the status, marks the task finished and raises OnTaskCompleted; only the first
    // call counts.
    void CompleteTask(CompleteStatus status);

protected:
    virtual void OnTaskActivated() = 0;

private:
    bool isActive_ = false;
    bool isFinished_ = false;
    CompleteStatus status_ = CompleteStatus::Skipped;
};

}  // namespace Lumora
