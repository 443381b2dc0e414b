// In-memory view of the preferences and the background writer.
#include "engine/prefs/PrefsStore.h"

#include <unistd.h>

#include <charconv>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The whole text has to be one number in range: "12" parses, while "12x", an empty text or an
// overflowing value does not, and the getters then fall back to their default.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

template <typename T>
std::string FormatNumber(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);  // shortest text that reads back exactly
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

// With no usable folder both flags stay false, and Save and Flush do nothing. A read-only folder
// sets onDisk_ alone, so values load and changes collect in pending_.
PrefsStore::PrefsStore(std::string folder) : files_(std::move(folder)) {
    if (files_.folder().empty()) {
        Debug::LogWarning("prefs: no folder to save in; preferences are kept in memory only and lost at exit");
        return;
    }
    const PrefsFileStore::Access access = files_.Prepare();
    onDisk_ = access != PrefsFileStore::Access::None;
    writable_ = access == PrefsFileStore::Access::ReadWrite;
    if (!onDisk_) Debug::LogWarning("prefs: preferences are kept in memory only this session");
}

// Flush has to come first, while the writer still runs. stop_ is set under the mutex so the writer
// cannot miss it between testing its condition and going to sleep.
PrefsStore::~PrefsStore() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// Absent keys are cached too, so the disk is asked once per key. The reference points into cache_
// and may be used only while the mutex is held.
const PrefsStore::Slot& PrefsStore::Lookup(const std::string& key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // A key not in the cache was never set here, so the writer is not touching its files.
    Slot slot = onDisk_ ? files_.Read(key) : std::nullopt;
    return cache_.emplace(key, std::move(slot)).first->second;
}

void PrefsStore::Put(const std::string& key, Slot value) {
    std::lock_guard lock(mutex_);
    // Without a folder nothing would ever drain pending_, so it is not filled. Otherwise both maps
    // share the same text, not two copies.
    if (onDisk_) pending_[key] = value;
    cache_[key] = std::move(value);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    const Slot& v = Lookup(key);
    return v && v->type == PrefType::String ? *v->text : defaultValue;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    const Slot& v = Lookup(key);
    int out;
    // The order of the conditions matters: `out` is uninitialised until ParseNumber has succeeded.
    return v && v->type == PrefType::Int && ParseNumber(*v->text, out) ? out : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(mutex_);
    const Slot& v = Lookup(key);
    float out;
    return v && v->type == PrefType::Float && ParseNumber(*v->text, out) ? out : defaultValue;
}

bool PrefsStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return Lookup(key).has_value();
}

void PrefsStore::SetString(const std::string& key, std::string value) {
    Put(key, PrefValue{PrefType::String, std::make_shared<const std::string>(std::move(value))});
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Put(key, PrefValue{PrefType::Int, std::make_shared<const std::string>(FormatNumber(value))});
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    Put(key, PrefValue{PrefType::Float, std::make_shared<const std::string>(FormatNumber(value))});
}

// The empty slot does two jobs: in cache_ it hides the file still on disk, and in pending_ it
// tells the writer to remove it.
void PrefsStore::DeleteKey(const std::string& key) { Put(key, std::nullopt); }

void PrefsStore::RequestWrite() {
    if (!writer_.joinable()) writer_ = std::thread(&PrefsStore::WriterLoop, this);
    ++requested_;
    wake_.notify_one();
}

bool PrefsStore::CheckWritable() {
    // The folder is probed again only when there are changes waiting for it.
    if (writable_ || !onDisk_ || pending_.empty()) return writable_;
    // A read-only folder keeps the changes in memory; once someone makes it
    // writable again they go to disk, without a restart.
    if (::access(files_.folder().c_str(), W_OK) != 0) return false;
    Debug::Log("prefs: the folder " + files_.folder() + " can be written again; saving");
    writable_ = true;
    return true;
}

std::optional<std::string> PrefsStore::GetPreviousString(const std::string& key) {
    std::unique_lock lock(mutex_);
    if (!onDisk_) return std::nullopt;
    // the writer must not be renaming this key's files meanwhile
    done_.wait(lock, [&] { return requested_ == completed_; });
    auto v = files_.ReadPrevious(key);
    if (!v || v->type != PrefType::String) return std::nullopt;
    return *v->text;
}

bool PrefsStore::CanSave() {
    std::lock_guard lock(mutex_);
    // Only asks and leaves writable_ alone; the next Save or Flush with pending changes makes the
    // switch and logs it.
    return writable_ || (onDisk_ && ::access(files_.folder().c_str(), W_OK) == 0);
}

void PrefsStore::Save() {
    std::lock_guard lock(mutex_);
    if (CheckWritable() && !pending_.empty()) RequestWrite();
}

void PrefsStore::Flush() {
    std::unique_lock lock(mutex_);
    // Empty pending_ is not enough to return: the writer may have taken the changes and still be
    // writing them.
    if (!CheckWritable() || (pending_.empty() && requested_ == completed_)) return;
    RequestWrite();
    const uint64_t target = requested_;
    // Compares with >= because the writer may finish several requests at once: with target 3 and
    // another Save behind it, completed_ can jump from 2 to 4.
    done_.wait(lock, [&] { return completed_ >= target; });
}

void PrefsStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || requested_ > completed_; });
        // Tested after waking, so a stop request with hand-overs outstanding still writes them
        // before the thread ends.
        if (requested_ == completed_) return;  // stopping with nothing left
        // Everything set up to now goes in one batch; repeated sets of a key
        // since the last batch cost one write.
        const uint64_t batchOf = requested_;
        std::map<std::string, Slot> batch;
        batch.swap(pending_);
        // Disk work runs without the mutex, so getters and setters do not wait for fsync. Sets
        // made meanwhile collect in the emptied pending_.
        lock.unlock();

        std::vector<std::pair<std::string, Slot>> failed;
        for (auto& [key, slot] : batch) {
            std::string error;
            bool ok = slot ? files_.Write(key, *slot, error) : files_.Remove(key, error);
            if (!ok) {
                Debug::LogError("prefs: could not save the key \"" + key + "\": " + error +
                                "; the value stays in memory and is tried again at the next save");
                failed.emplace_back(key, std::move(slot));
            }
        }

        lock.lock();
        for (auto& [key, slot] : failed) pending_.try_emplace(key, std::move(slot));  // a newer value wins
        // Advances even when keys failed, so Flush cannot hang on a full disk. Failed keys are
        // back in pending_ by now and wait for the next Save or Flush.
        completed_ = batchOf;
        done_.notify_all();
    }
}

}  // namespace engine
