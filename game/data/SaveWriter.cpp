// The save writer's thread.
#include "game/data/SaveWriter.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerDataManager.h"

namespace game {

// Passes snapshots from the caller to one background thread through a single slot guarded by
// mutex_. Post fills the slot and wakes Run, which takes the snapshot out and writes it with the
// lock released. Flush waits on idle_ until the slot is empty and no write is running, and
// Shutdown does the same before it joins the thread. The thread starts on the first Post, or on
// the next one after a Shutdown.
SaveWriter& SaveWriter::Get() {
    static SaveWriter writer;
    return writer;
}

void SaveWriter::Post(std::unique_ptr<PlayerDataManager> snapshot, std::function<void(PlayerDataManager&)> write) {
    SaveWriter& w = Get();
    std::lock_guard lock(w.mutex_);
    w.pending_ = std::move(snapshot);
    w.write_ = std::move(write);
    if (!w.thread_.joinable()) {
        engine::PlayerPrefs::SetPendingWritesHook(&SaveWriter::Flush);
        w.stop_ = false;
        w.thread_ = std::thread([&w] { w.Run(); });
    }
    w.wake_.notify_one();
}

// A process that ends without Shutdown still writes what it has.
SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_ || stop_; });
        if (!pending_) return;  // stopping with nothing left
        auto snapshot = std::move(pending_);
        auto write = write_;
        // Set before the lock is released: pending_ is already empty here, so without it Flush
        // would return while the write still runs.
        busy_ = true;
        lock.unlock();
        write(*snapshot);
        snapshot.reset();
        lock.lock();
        busy_ = false;
        if (!pending_) idle_.notify_all();
    }
}

void SaveWriter::Flush() {
    SaveWriter& w = Get();
    std::unique_lock lock(w.mutex_);
    w.idle_.wait(lock, [&] { return !w.pending_ && !w.busy_; });
}

void SaveWriter::Shutdown() {
    SaveWriter& w = Get();
    Flush();
    {
        std::lock_guard lock(w.mutex_);
        w.stop_ = true;
    }
    w.wake_.notify_one();
    if (w.thread_.joinable()) w.thread_.join();
}

}  // namespace game
