// A switch for the frame profiler's log: on, it writes a new file
// "profiler_<local date and time>.log" in the data folder; off, it stops.
#pragma once

#include <ctime>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class ProfilerRecord : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "ProfilerRecord";
    static constexpr const char* kHolderName = "#Profiler#";
    static constexpr const char* kStartKey = "1880|开始保存日志";
    static constexpr const char* kStopKey = "1881|结束保存日志";

    // The empty object that outlives scene changes while a log is written.
    static inline engine::Ref<engine::GameObject> profilerObject;

    void Awake() override;
    // Meant for a button: starts a new log or ends the running one.
    void ToggleRecord();

    // "/profiler_" + yyyyMMddHHmmss (24-hour clock, so an afternoon log
    // never takes the morning's name) + ".log".
    static std::string LogFileName(const std::tm& local);
    // The data folder of this run ("." without one).
    static std::string DataFolder();
    // The file of the running log, "" when none runs.
    static const std::string& CurrentFile() { return currentFile_; }

private:
    static inline std::string currentFile_;
};

}  // namespace game
