// Log sinks: stderr, an optional file, and listeners.
#include "engine/core/Debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Sends each log line to the console, an optional file and the registered listeners. Log,
// LogWarning and LogError all end in Write, which shortens an overlong message, prints it under
// the mutex, then calls the listeners once the mutex is released. The one LogState behind State()
// holds the sinks, and whatever changes them takes the same mutex, so lines from several threads
// do not mix.
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    FILE* console = nullptr;  // a copy of stderr taken by HoldConsole; null: stderr itself
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Debug::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void Debug::Log(std::string_view m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogLevel::Error, m); }

std::string Debug::Excerpt(std::string_view value, size_t maxBytes) {
    if (value.size() <= maxBytes) return std::string(value);
    // For "aé" (3 bytes) and a limit of 2, the cut lands on the second byte of é, steps back to 1
    // and gives "a... (3 bytes in all)". The suffix comes on top of maxBytes.
    size_t cut = maxBytes;
    // back to the start of a character: continuation bytes are 10xxxxxx
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return std::string(value.substr(0, cut)) + "... (" + std::to_string(value.size()) + " bytes in all)";
}

void Debug::HoldConsole() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) return;
    std::fflush(stderr);
    // The duplicate keeps its present target when descriptor 2 is redirected later. If either step
    // fails, console stays null and Write goes on using stderr.
    const int fd = dup(2);
    if (fd < 0) return;
    s.console = fdopen(fd, "w");
    if (!s.console) close(fd);
}

void Debug::Write(LogLevel level, std::string_view message) {
    std::string cut;
    if (message.size() > kMaxLineBytes) {
        cut = Excerpt(message, kMaxLineBytes);
        // message now views cut, which therefore has to live until the listeners have run.
        message = cut;
    }
    auto& s = State();
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            std::fprintf(s.console ? s.console : stderr, "%s%.*s\n", Prefix(level), (int)message.size(),
                         message.data());
            if (s.console) std::fflush(s.console);
        }
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), (int)message.size(), message.data());
            std::fflush(s.file);
        }
        // Listeners run from a copy without the lock, because the mutex is not recursive: a
        // listener may log, add or remove listeners without a deadlock. One removed meanwhile can
        // still get this line.
        listeners = s.listeners;
    }
    for (auto& [id, fn] : listeners) fn(level, message);
}

void Debug::SetLogFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new path is tried, so a failed open leaves no log file.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return;
    // not blocking: opening a FIFO for writing waits for a reader that never comes
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        std::fprintf(stderr, "[warn] the log file %s is not a regular file; logging to stderr only\n", path.c_str());
        return;
    }
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, O_APPEND);  // blocking again for the writes
        s.file = ::fdopen(fd, "a");
        if (!s.file) ::close(fd);
    }
    if (!s.file) std::fprintf(stderr, "[warn] cannot open log file %s: %s\n", path.c_str(), std::strerror(errno));
}

void Debug::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Debug::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
