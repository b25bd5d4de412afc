/*
 * Runs a queue of loading tasks by hand on a bare engine and checks the order in which they start
 * and what completing one sets off.
 */
#include "core/ads/GameLoading.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Lumora {
namespace {

// A step that completes when the test says, or at once.
class Step final : public LoadingTask {
public:
    Step(std::string name, std::vector<std::string>& log, bool immediate) : name_(std::move(name)), log_(log), immediate_(immediate) {}

protected:
    // An immediate step completes inside its own activation, so the queue has to cope with moving
    // on while it is still starting a task.
    void OnTaskActivated() override {
        log_.push_back(name_);
        if (immediate_) CompleteTask(CompleteStatus::Completed);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool immediate_;
};

TEST(GameLoadingTest, TasksRunOneAtATimeInTheOrderTheyWereAdded) {
    Engine engine;
    std::vector<std::string> activated;
    auto first = std::make_shared<Step>("first", activated, false);
    auto second = std::make_shared<Step>("second", activated, true);
    auto third = std::make_shared<Step>("third", activated, false);
    GameLoading::AddTask(first);
    GameLoading::AddTask(second);
    GameLoading::AddTask(third);
    EXPECT_EQ(activated, std::vector<std::string>{"first"});  // the others wait for it
    // The running task is not counted.
    EXPECT_EQ(GameLoading::PendingTaskCount(), 2u);

    int completions = 0;
    first->OnTaskCompleted.AddListener([&](CompleteStatus) { ++completions; });
    // This one call runs the rest of the queue: second starts and completes at once, so third
    // starts too and stays running. No frame is needed.
    first->CompleteTask(CompleteStatus::Skipped);
    first->CompleteTask(CompleteStatus::Failed);  // only the first completion counts
    EXPECT_EQ(first->Status(), CompleteStatus::Skipped);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(activated, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(GameLoading::RunningTask(), third.get());
}

}  // namespace
}  // namespace Lumora
