/*
 * Hands save bytes to one background thread through a single waiting slot. Submit fills the slot,
 * Run empties it, writes with the lock released and queues a Result for TakeResults. mutex_ guards
 * the slot, both flags and the results.
 */
#include "core/save/SaveWriteQueue.h"

#include <utility>

namespace Lumora {

SaveWriteQueue::~SaveWriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool SaveWriteQueue::Submit(std::shared_ptr<BaseSaveWrapper> wrapper, std::filesystem::path file, std::string bytes) {
    bool replaced = false;
    {
        std::lock_guard lock(mutex_);
        replaced = waiting_.has_value();
        waiting_ = Job{std::move(wrapper), std::move(file), std::move(bytes)};
        // The thread starts with the first Submit, so a queue that is never used has nothing to
        // join.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return replaced;
}

void SaveWriteQueue::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !running_; });
}

bool SaveWriteQueue::IsIdle() {
    std::lock_guard lock(mutex_);
    return !waiting_ && !running_;
}

std::vector<SaveWriteQueue::Result> SaveWriteQueue::TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void SaveWriteQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // A waiting write still runs when stopping: it must reach the disk before exit.
        if (!waiting_) break;
        Job job = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        lock.unlock();

        Result result;
        result.ok = job.wrapper->Save(job.bytes, job.file, &result.error);
        // Drops the bytes and this wrapper reference before the lock is taken again, so freeing
        // them holds up no caller.
        job = Job{};

        lock.lock();
        // Cleared under the same lock that adds the result, so whoever returns from WaitIdle finds
        // that result in TakeResults.
        running_ = false;
        results_.push_back(std::move(result));
        idle_.notify_all();
    }
}

}  // namespace Lumora
