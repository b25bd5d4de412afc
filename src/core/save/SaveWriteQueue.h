#pragma once

#include "core/save/BaseSaveWrapper.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Lumora {

// The one background writer of the save file: at most one write runs at a time. A write
// submitted while another runs waits for it; of several waiting ones only the newest is kept,
// since every write replaces the whole file. The writer thread never logs (the log is main
// thread only): results are collected with TakeResults.
class SaveWriteQueue {
public:
    struct Result {
        bool ok = false;
        std::string error;
    };

    SaveWriteQueue() = default;
    // Finishes the running and the waiting write, then ends the thread.
    ~SaveWriteQueue();
    SaveWriteQueue(const SaveWriteQueue&) = delete;
    SaveWriteQueue& operator=(const SaveWriteQueue&) = delete;

    // Returns true when it replaced a write that had not started yet.
    bool Submit(std::shared_ptr<BaseSaveWrapper> wrapper, std::filesystem::path file, std::string bytes);
    // Blocks until nothing runs or waits.
    void WaitIdle();
    bool IsIdle();
    std::vector<Result> TakeResults();

private:
    struct Job {
        std::shared_ptr<BaseSaveWrapper> wrapper;
        std::filesystem::path file;
        std::string bytes;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> waiting_;
    bool running_ = false;
    bool stopping_ = false;
    std::vector<Result> results_;
    std::thread thread_;
};

}  // namespace Lumora
