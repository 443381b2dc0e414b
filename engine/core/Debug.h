// Log output: every line goes to stderr and, once a data folder is known, to
// a log file there. Tests can listen to the lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // A value fit for a log line: up to `maxBytes` of it (cut on a whole
    // UTF-8 character), then how long the whole value was.
    static constexpr size_t kExcerptBytes = 4096;
    static std::string Excerpt(std::string_view value, size_t maxBytes = kExcerptBytes);
    // No line is longer than this; a longer one is cut the same way.
    static constexpr size_t kMaxLineBytes = 16384;

    // Opens (appends to) the log file; pass an empty path to close it. Only a
    // regular file is used: a FIFO or a device there would block or swallow the log.
    static void SetLogFile(const std::string& path);
    // Silences stderr (tests that provoke errors on purpose); the file and listeners still get lines.
    static void SetEchoToStderr(bool echo);
    // Keeps the log's echo on stderr as it is now, so that a library silenced
    // by pointing stderr elsewhere for a while (from any thread) does not
    // swallow the log's lines meanwhile.
    static void HoldConsole();

    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
