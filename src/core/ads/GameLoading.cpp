/*
 * Runs loading tasks strictly one after another, using a queue and a running slot kept per engine.
 * AddTask and the completion of a task both lead to Pump, which starts the next task when the slot
 * is free.
 */
#include "core/ads/GameLoading.h"

#include "platform/engine/Engine.h"

#include <deque>
#include <utility>

namespace Lumora {
namespace {

struct GameLoadingState {
    std::deque<std::shared_ptr<LoadingTask>> queue;
    std::shared_ptr<LoadingTask> running;
    bool pumping = false;
};

GameLoadingState& State() { return Engine::CurrentService<GameLoadingState>(); }

void Pump() {
    GameLoadingState& state = State();
    // A task that completes inside its activation lets the loop below start the next one.
    if (state.pumping) return;
    // Completion listeners and AddTask can re-enter Pump during Activate; the flag turns those
    // calls into no-ops, and the loop picks up their effect.
    state.pumping = true;
    while (!state.running || state.running->IsFinished()) {
        if (state.queue.empty()) {
            state.running.reset();
            break;
        }
        state.running = std::move(state.queue.front());
        state.queue.pop_front();
        // Subscribed before Activate, because a task may complete inside it. For a task that
        // completes later, this listener is what restarts the queue.
        state.running->OnTaskCompleted.AddListener([](CompleteStatus) { Pump(); });
        state.running->Activate();
    }
    state.pumping = false;
}

}  // namespace

void GameLoading::AddTask(std::shared_ptr<LoadingTask> task) {
    if (!task) return;
    State().queue.push_back(std::move(task));
    Pump();
}

size_t GameLoading::PendingTaskCount() { return State().queue.size(); }

const LoadingTask* GameLoading::RunningTask() {
    const GameLoadingState& state = State();
    // The slot can still hold a finished task while its completion listeners run, so that case is
    // reported as none.
    return state.running && !state.running->IsFinished() ? state.running.get() : nullptr;
}

}  // namespace Lumora
