// One folder of preference files, one file per key, written crash-safely.
// Synchronous; PrefsStore calls it from the writer thread (writes) and the
// main thread (first reads of a key), never for the same key at once.
#pragma once

#include <optional>
#include <string>

#include "engine/prefs/PrefsRecord.h"

namespace engine {

class PrefsFileStore {
public:
    explicit PrefsFileStore(std::string folder) : folder_(std::move(folder)) {}

    enum class Access { None, ReadOnly, ReadWrite };
    // Creates the folder and says what can be done in it (a logged error
    // when it cannot be written or not be used at all).
    Access Prepare() const;
    const std::string& folder() const { return folder_; }

    // The key's value: the current copy, else the previous good copy. Broken
    // files are set aside as <file>.broken-<unix time> and logged.
    std::optional<PrefValue> Read(const std::string& key) const;
    // Only the previous good copy (a caller whose current value turned out
    // unusable); nothing is set aside or logged.
    std::optional<PrefValue> ReadPrevious(const std::string& key) const;

    // Temp file, fsync, current copy becomes the previous one, temp renamed
    // over the current one, folder fsync. On failure `error` says why.
    bool Write(const std::string& key, const PrefValue& value, std::string& error) const;
    bool Remove(const std::string& key, std::string& error) const;

    // File name stem for a key: safe characters kept, every other byte
    // (including '.', '/', '%' and capitals) written as %XX, so no key can
    // leave the folder; long keys are cut and given a hash of the whole key.
    static std::string FileStem(const std::string& key);
    static constexpr const char* kCurrent = ".pref";
    static constexpr const char* kPrevious = ".prev";
    static constexpr const char* kTemp = ".tmp";

private:
    enum class State { Missing, Good, Broken };
    struct Copy {
        State state = State::Missing;
        PrefValue value;
        std::string why;  // what is wrong with a broken copy
    };

    Copy Inspect(const std::string& path, const std::string& key) const;
    // Renames a broken file aside; returns the new name ("" when that failed, logged).
    std::string SetAside(const std::string& path) const;
    bool SyncFolder(std::string& error) const;
    std::string PathFor(const std::string& key, const char* ext) const;

    std::string folder_;
};

}  // namespace engine
