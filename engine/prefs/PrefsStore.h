// A preference store over one folder: reads and writes go to memory at once,
// Save hands the changed keys to a writer thread that puts them on disk
// crash-safely (PrefsFileStore), Flush waits until they are there.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/prefs/PrefsFileStore.h"

namespace engine {

class PrefsStore {
public:
    // An empty folder, or one that cannot be created, keeps values in memory
    // only (logged). The writer thread starts with the first Save.
    explicit PrefsStore(std::string folder);
    // Flushes, then stops the writer.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Typed like the values were set: GetInt of a key set as a string gives the default.
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetString(const std::string& key, std::string value);
    int GetInt(const std::string& key, int defaultValue = 0);
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.f);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);

    // Starts writing every changed key in the background; returns at once.
    void Save();
    // Saves and blocks until every change made before the call is on disk
    // (or its failure logged; a failed key is tried again at the next Save).
    void Flush();

    // The previous good copy of a text value, for a caller whose current one
    // cannot be used (the game's save); nullopt when there is none.
    std::optional<std::string> GetPreviousString(const std::string& key);
    // False while changes cannot reach the disk (memory only, or a read-only
    // folder: its values are read, changes wait until it can be written).
    bool CanSave();

    const std::string& folder() const { return files_.folder(); }
    bool onDisk() const { return onDisk_; }

private:
    using Slot = std::optional<PrefValue>;  // empty = the key is absent

    const Slot& Lookup(const std::string& key);  // mutex held
    void Put(const std::string& key, Slot value);
    void RequestWrite();                         // mutex held
    bool CheckWritable();                        // mutex held
    void WriterLoop();

    PrefsFileStore files_;
    bool onDisk_ = false;    // values are read from the folder
    bool writable_ = false;  // and changes written to it

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::unordered_map<std::string, Slot> cache_;  // every key read or set so far
    std::map<std::string, Slot> pending_;          // changed since the last hand-over
    uint64_t requested_ = 0;  // hand-overs asked for
    uint64_t completed_ = 0;  // hand-overs written
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace engine
