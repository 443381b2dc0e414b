// Crash-safe preference files. A value only ever becomes current through a
// rename of a complete, fsynced temp file, so a killed process or a lost
// power leaves either the old or the new value, never part of one.
#include "engine/prefs/PrefsFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Compared with the encoded length, not the key's: 40 bytes that all need escaping give 120
// characters and still stay plain. With the "k" and a five-character extension the longest plain
// name is 126 bytes, which leaves room for the suffix SetAside adds within the usual 255-byte
// limit on file names.
constexpr size_t kMaxPlainStem = 120;  // longer encoded keys get cut and hashed
constexpr size_t kCutStem = 100;

// Reads errno at the moment of the call, so it has to run before any cleanup such as close or
// unlink, which may overwrite errno.
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Keys go into log lines; keep them readable and short.
std::string Quote(const std::string& key) {
    if (key.size() <= 80) return "\"" + key + "\"";
    return "\"" + key.substr(0, 80) + "...\" (" + std::to_string(key.size()) + " bytes)";
}

std::string BaseName(const std::string& path) { return fs::path(path).filename().string(); }

// The result becomes part of file names on disk. Changing either constant would make the files of
// existing long keys impossible to find.
uint64_t Fnv1a64(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// write may accept fewer bytes than it was offered, so the loop goes on from the count already
// done. False leaves errno set for the caller's message and may leave part of the bytes in the
// file.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// lstat does not follow symbolic links, so a dangling link also counts as a taken name; a rename
// onto it would replace it.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

// Example: "Hi.1" becomes "k%48i%2E1". The leading "k" or "h" keeps plain and shortened names
// apart, so a short key can never produce the name of a long one.
std::string PrefsFileStore::FileStem(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string enc;
    std::vector<size_t> tokenEnds;  // so a cut never splits a %XX
    for (unsigned char c : key) {
        // Capitals are escaped so that "Key" and "key" get different files even where the file
        // system ignores case: "k%4Bey" and "kkey".
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            enc += static_cast<char>(c);
        } else {
            enc += '%';
            enc += hex[c >> 4];
            enc += hex[c & 15];
        }
        tokenEnds.push_back(enc.size());
    }
    if (enc.size() <= kMaxPlainStem) return "k" + enc;
    // Finds the last whole token that ends within kCutStem. For 50 capitals, 150 characters
    // encoded, the ends run 3, 6, ... 99, 102, so the cut falls at 99.
    size_t cut = 0;
    for (size_t end : tokenEnds) {
        if (end > kCutStem) break;
        cut = end;
    }
    std::string h(16, '0');
    uint64_t v = Fnv1a64(key);
    // Filled from the right, lowest four bits first, so leading zeros remain and the hash always
    // takes 16 digits.
    for (int i = 15; i >= 0; --i, v >>= 4) h[i] = hex[v & 15];
    // The encoder never emits a bare "~", so it clearly separates the cut text from the hash. The
    // hash covers the whole key, which tells apart long keys that begin alike.
    return "h" + enc.substr(0, cut) + "~" + h;
}

// All files of a key share the stem and the folder, so moving between current, previous and temp
// is a rename within one directory.
std::string PrefsFileStore::PathFor(const std::string& key, const char* ext) const {
    return (fs::path(folder_) / (FileStem(key) + ext)).string();
}

// Each check runs only while ec is still clear, so the log names the first obstacle. An existing
// folder is no error for create_directories.
PrefsFileStore::Access PrefsFileStore::Prepare() const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!ec && !fs::is_directory(folder_, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    // Search permission is needed to open files inside, and read permission for SyncFolder, which
    // opens the folder itself.
    if (!ec && ::access(folder_.c_str(), R_OK | X_OK) != 0) ec = std::error_code(errno, std::generic_category());
    if (ec) {
        Debug::LogError("prefs: cannot use the folder " + folder_ + ": " + ec.message());
        return Access::None;
    }
    if (::access(folder_.c_str(), W_OK) != 0) {
        Debug::LogError("prefs: the folder " + folder_ + " cannot be written (" + std::strerror(errno) +
                        "): saved values are read, but progress cannot be saved until the folder is writable");
        return Access::ReadOnly;
    }
    return Access::ReadWrite;
}

// Missing and broken copies both give nullopt here; the caller cannot tell them apart.
std::optional<PrefValue> PrefsFileStore::ReadPrevious(const std::string& key) const {
    Copy prev = Inspect(PathFor(key, kPrevious), key);
    if (prev.state == State::Good) return prev.value;
    return std::nullopt;
}

// The copy starts as Missing, turns Broken once something is found at the path, and becomes Good
// only after every check has passed. Any failure in between therefore leaves Broken with its
// reason in `why`.
PrefsFileStore::Copy PrefsFileStore::Inspect(const std::string& path, const std::string& key) const {
    Copy copy;
    // Not blocking: a FIFO put where a preference file belongs would hold the
    // boot in open() for ever. Only regular files are read below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only a name that does not exist counts as Missing. Other failures, such as a refused
        // permission, are Broken, so that a value which may still be there is not silently taken
        // for absent.
        if (errno == ENOENT) return copy;
        copy.state = State::Broken;
        copy.why = ErrnoText("it cannot be opened");
        return copy;
    }
    copy.state = State::Broken;
    struct stat st;
    std::string bytes;
    // Examining the open descriptor rather than the path means the type and size belong to the
    // very file that is read below.
    if (::fstat(fd, &st) != 0) {
        copy.why = ErrnoText("it cannot be examined");
    } else if (!S_ISREG(st.st_mode)) {
        copy.why = "it is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > PrefsRecord::kMaxFileSize) {
        copy.why = "it is implausibly large (" + std::to_string(st.st_size) + " bytes)";
    } else {
        // The size was checked against kMaxFileSize just before, so this allocation is bounded.
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        if (done != bytes.size()) {
            copy.why = ErrnoText("it cannot be read");
        } else {
            std::string storedKey, text;
            PrefType type;
            copy.why = PrefsRecord::Decode(bytes, storedKey, type, text);
            // Catches an intact record under the wrong name, such as a file copied over another,
            // or two long keys whose cut text and hash coincide.
            if (copy.why.empty() && storedKey != key) copy.why = "it holds the key " + Quote(storedKey);
            if (copy.why.empty()) {
                copy.state = State::Good;
                copy.value.type = type;
                copy.value.text = std::make_shared<const std::string>(std::move(text));
            }
        }
    }
    ::close(fd);
    return copy;
}

// Keeps the damaged bytes for inspection and frees the original name. When the rename fails the
// file stays where it was, and callers word their log line by the empty result.
std::string PrefsFileStore::SetAside(const std::string& path) const {
    // Wall-clock seconds: the name is for a person looking into the folder,
    // and this also runs on the writer thread, away from the game clock.
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    // rename silently replaces an existing target, so a free name is sought first: the base, then
    // "-1", "-2" and so on for files set aside within the same second.
    for (int i = 1; Exists(target); ++i) target = base + "-" + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Debug::LogError("prefs: " + ErrnoText("could not set aside " + path));
        return "";
    }
    return target;
}

// Syncing a file does not make its directory entry durable. Without this step a power loss could
// undo a rename or an unlink that had already succeeded.
bool PrefsFileStore::SyncFolder(std::string& error) const {
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot open the folder " + folder_);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot flush the folder " + folder_);
    ::close(fd);
    return ok;
}

// A good current copy returns at once and the previous file is not even opened. Otherwise the
// states of both copies decide between recovery, a logged loss and a plain absent key.
std::optional<PrefValue> PrefsFileStore::Read(const std::string& key) const {
    const std::string curPath = PathFor(key, kCurrent);
    const std::string prevPath = PathFor(key, kPrevious);
    Copy cur = Inspect(curPath, key);
    if (cur.state == State::Good) return cur.value;
    Copy prev = Inspect(prevPath, key);
    // The ordinary case of a key that was never saved, so nothing is logged.
    if (cur.state == State::Missing && prev.state == State::Missing) return std::nullopt;

    // Done before the restoring Write below, which then finds the current name free and leaves the
    // good previous copy in place.
    std::string curAside = cur.state == State::Broken ? SetAside(curPath) : "";
    std::string prevAside = prev.state == State::Broken ? SetAside(prevPath) : "";
    auto asideText = [](const std::string& aside) {
        return aside.empty() ? std::string("left in place") : "set aside as " + BaseName(aside);
    };

    if (prev.state == State::Good) {
        if (cur.state == State::Broken)
            Debug::LogWarning("prefs: key " + Quote(key) + ": current copy " + BaseName(curPath) + " is damaged (" +
                              cur.why + "); " + asideText(curAside) + "; using the previous copy");
        else
            Debug::LogWarning("prefs: key " + Quote(key) + " has no current copy (a save was interrupted); " +
                              "using the previous copy");
        // Make the recovered value current again so the next start reads it directly.
        std::string error;
        // A failure here, for example in a read-only folder, is only logged; the recovered value
        // is returned all the same.
        if (!Write(key, prev.value, error))
            Debug::LogWarning("prefs: key " + Quote(key) + ": could not restore the current copy: " + error);
        return prev.value;
    }

    std::string what;
    if (cur.state == State::Broken)
        what += "current copy " + BaseName(curPath) + " is damaged (" + cur.why + "), " + asideText(curAside);
    if (cur.state == State::Broken && prev.state == State::Broken) what += "; ";
    if (prev.state == State::Broken)
        what += "previous copy " + BaseName(prevPath) + " is damaged (" + prev.why + "), " + asideText(prevAside);
    if (prev.state == State::Missing) what += "; there is no previous copy";
    if (cur.state == State::Missing) what += "; there is no current copy";
    Debug::LogError("prefs: key " + Quote(key) + ": " + what + "; the key reads as absent");
    return std::nullopt;
}

// Until the new bytes are complete and synced in the temp file, the current and previous copies
// are not touched, so a full disk costs neither. A value without text is stored as empty text.
bool PrefsFileStore::Write(const std::string& key, const PrefValue& value, std::string& error) const {
    const std::string curPath = PathFor(key, kCurrent);
    const std::string prevPath = PathFor(key, kPrevious);
    const std::string tmpPath = PathFor(key, kTemp);
    const std::string bytes = PrefsRecord::Encode(key, value.type, value.text ? *value.text : std::string());

    // The temp file is ours alone: whatever sits there (a left-over of a
    // killed save, or a FIFO that would block the open) is removed first.
    if (::unlink(tmpPath.c_str()) != 0 && errno != ENOENT) {
        error = ErrnoText("cannot remove the old " + tmpPath);
        return false;
    }
    // O_EXCL makes the open fail if something has appeared under the name since the unlink, so the
    // bytes go only into a newly created file.
    int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create " + tmpPath);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = ErrnoText("cannot write " + tmpPath);
    // Must come before the renames: otherwise a power loss could leave the current name pointing
    // at a file whose content never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = ErrnoText("cannot flush " + tmpPath);
    }
    // The descriptor is closed in either case, but a close error is reported only when nothing
    // failed earlier, so the first cause survives.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close " + tmpPath);
    }
    if (!ok) {
        ::unlink(tmpPath.c_str());
        return false;
    }

    // The current copy becomes the previous one only when it is good: a
    // damaged current file must not push the last good copy out.
    Copy cur = Inspect(curPath, key);
    if (cur.state == State::Good) {
        Copy prev = Inspect(prevPath, key);
        if (prev.state == State::Broken) {
            std::string aside = SetAside(prevPath);
            Debug::LogWarning("prefs: key " + Quote(key) + ": previous copy was damaged (" + prev.why + "); " +
                              (aside.empty() ? "overwritten" : "set aside as " + BaseName(aside)));
        }
        // From here until the next rename the key has no current copy. A process killed in between
        // leaves the old value as the previous copy, which Read finds and makes current again.
        if (::rename(curPath.c_str(), prevPath.c_str()) != 0) {
            error = ErrnoText("cannot keep " + curPath + " as the previous copy");
            return false;
        }
    } else if (cur.state == State::Broken) {
        std::string aside = SetAside(curPath);
        Debug::LogWarning("prefs: key " + Quote(key) + ": current copy was damaged (" + cur.why + "); " +
                          (aside.empty() ? "overwritten" : "set aside as " + BaseName(aside)) + " before saving");
    }
    if (::rename(tmpPath.c_str(), curPath.c_str()) != 0) {
        error = ErrnoText("cannot move " + tmpPath + " into place");
        return false;
    }
    // The new value is already in place. False here means its durability is unconfirmed, and the
    // store then queues the key again.
    return SyncFolder(error);
}

// Removing a key that has no files succeeds, so deleting a value that was never saved is not an
// error.
bool PrefsFileStore::Remove(const std::string& key, std::string& error) const {
    const std::string curPath = PathFor(key, kCurrent);
    const std::string prevPath = PathFor(key, kPrevious);
    // Current -> previous first, then drop the previous: an interruption in
    // between still reads the latest value, never an older one.
    Copy cur = Inspect(curPath, key);
    Copy prev = Inspect(prevPath, key);
    if (prev.state == State::Broken) {
        std::string aside = SetAside(prevPath);
        Debug::LogWarning("prefs: key " + Quote(key) + ": previous copy was damaged (" + prev.why + "); " +
                          (aside.empty() ? "left in place" : "set aside as " + BaseName(aside)));
    }
    if (cur.state == State::Broken) {
        std::string aside = SetAside(curPath);
        Debug::LogWarning("prefs: key " + Quote(key) + ": current copy was damaged (" + cur.why + "); " +
                          (aside.empty() ? "left in place" : "set aside as " + BaseName(aside)));
    } else if (cur.state == State::Good && ::rename(curPath.c_str(), prevPath.c_str()) != 0) {
        error = ErrnoText("cannot remove " + curPath);
        return false;
    }
    // Reached with the previous name holding either the copy just renamed or an older good one. It
    // must go too, or the next Read would bring the deleted key back.
    if ((cur.state == State::Good || prev.state == State::Good) && ::unlink(prevPath.c_str()) != 0 &&
        errno != ENOENT) {
        error = ErrnoText("cannot remove " + prevPath);
        return false;
    }
    ::unlink(PathFor(key, kTemp).c_str());  // an unfinished save of a key that no longer exists
    return SyncFolder(error);
}

}  // namespace engine
