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

    // Opens (appends to) the log file; pass an empty path to close it.
    static void SetLogFile(const std::string& path);
    // Silences stderr (tests that provoke errors on purpose); the file and listeners still get lines.
    static void SetEchoToStderr(bool echo);

    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
