// Turns snapshots of the save record into JSON and hands them to the
// preference store on a thread of its own, so a save costs the main thread
// only the copy. Only the newest waiting snapshot is written: older ones
// would be overwritten straight away anyway.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace game {

class PlayerDataManager;

class SaveWriter {
public:
    // Queues a snapshot; `write` turns it into the stored text and stores it.
    static void Post(std::unique_ptr<PlayerDataManager> snapshot,
                     std::function<void(PlayerDataManager&)> write);
    // Waits until every posted snapshot is in the preference store.
    static void Flush();
    // Flushes and stops the thread (exit; a later Post starts it again).
    static void Shutdown();

    ~SaveWriter();

private:
    static SaveWriter& Get();
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::unique_ptr<PlayerDataManager> pending_;
    std::function<void(PlayerDataManager&)> write_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace game
