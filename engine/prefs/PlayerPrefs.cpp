// The process's preference store, opened on first use in the data folder the
// application gives it.
#include "engine/prefs/PlayerPrefs.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

// Guards one process-wide store with a mutex. The key accessors, CanSave and Save take the lock
// and go through Store(), which opens the store on first use. The data folder should therefore be
// set before the first access, as it is read only at that opening. Flush, Open and Shutdown first
// let the pending-writes hook finish, then lock.
std::mutex gMutex;
// Deliberately not a static object: its destructor would run after the log
// is gone. The exit handler below flushes it instead.
PrefsStore* gStore = nullptr;
std::string gDataFolder;

// The caller holds gMutex. Closing twice is harmless, and the null pointer makes the next Store()
// call open a fresh store.
void CloseLocked() {
    delete gStore;
    gStore = nullptr;
}

// The caller holds gMutex, which is not recursive, so nothing here may call the public functions
// directly. The old store is destroyed before the new one is built, and the static flag registers
// the exit handler once however often stores are opened.
void OpenLocked(const std::string& folder) {
    CloseLocked();
    if (!folder.empty()) Debug::Log("prefs: preferences in " + folder);
    gStore = new PrefsStore(folder);
    // Registered after the log has been used, so it runs while the log still exists.
    static bool exitHook = (std::atexit([] { PlayerPrefs::Shutdown(); }), true);
    (void)exitHook;
}

PrefsStore& Store() {
    if (!gStore) {
        std::string folder;
        if (!gDataFolder.empty()) folder = (std::filesystem::path(gDataFolder) / "prefs").string();
        else Debug::LogWarning("prefs: used before the application knows its data folder");
        OpenLocked(folder);
    }
    return *gStore;
}

}  // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(gMutex);
    return Store().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, std::string value) {
    std::lock_guard lock(gMutex);
    Store().SetString(key, std::move(value));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(gMutex);
    return Store().GetInt(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(gMutex);
    Store().SetInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(gMutex);
    return Store().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(gMutex);
    Store().SetFloat(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(gMutex);
    return Store().HasKey(key);
}

std::optional<std::string> PlayerPrefs::GetPreviousString(const std::string& key) {
    std::lock_guard lock(gMutex);
    return Store().GetPreviousString(key);
}

bool PlayerPrefs::CanSave() {
    std::lock_guard lock(gMutex);
    return Store().CanSave();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(gMutex);
    Store().DeleteKey(key);
}

void PlayerPrefs::Save() {
    std::lock_guard lock(gMutex);
    Store().Save();
}

namespace {
// Atomic because the hook is set and read without gMutex.
std::atomic<void (*)()> gPendingWrites{nullptr};
void WaitForPendingWrites() {
    // Loaded once, so a hook cleared between the test and the call cannot lead to a null call.
    if (auto wait = gPendingWrites.load()) wait();
}
}  // namespace

void PlayerPrefs::SetPendingWritesHook(void (*waitForPendingWrites)()) { gPendingWrites = waitForPendingWrites; }

void PlayerPrefs::Flush() {
    // Waits before locking: a pending write that itself needs gMutex could never finish if this
    // thread held it.
    WaitForPendingWrites();
    std::lock_guard lock(gMutex);
    // Does not open a store merely to flush it.
    if (gStore) gStore->Flush();
}

void PlayerPrefs::Open(const std::string& folder) {
    WaitForPendingWrites();
    std::lock_guard lock(gMutex);
    if (folder.empty()) Debug::LogWarning("prefs: Open was given no folder");
    OpenLocked(folder);
}

void PlayerPrefs::SetDataFolder(const std::string& dataFolder) {
    std::lock_guard lock(gMutex);
    // An open store keeps its folder; the new one counts the next time Store() has to open one.
    gDataFolder = dataFolder;
}

// Also runs at exit, where an earlier call does no harm. A later accessor would open the store
// again.
void PlayerPrefs::Shutdown() {
    WaitForPendingWrites();
    std::lock_guard lock(gMutex);
    CloseLocked();
}

std::string PlayerPrefs::folder() {
    std::lock_guard lock(gMutex);
    // Asking does not open a store; the result is empty both when none is open and when it is not
    // on disk.
    return gStore && gStore->onDisk() ? gStore->folder() : "";
}

}  // namespace engine
