// The profiler log switch.
#include "game/core/ProfilerRecord.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Profiler.h"
#include "engine/scene/World.h"
#include "game/core/CoreLinks.h"
#include "game/core/UIManager.h"

namespace game {

// Switches the engine profiler's recording on and off and keeps the path of the running log.
// ToggleRecord asks the profiler itself which way to go; to start, it joins DataFolder and
// LogFileName into a path, and a successful start or a stop is shown in a TipsView. The path and
// the holder object are static, so all instances share them.
void ProfilerRecord::Awake() {
    if (profilerObject.get()) return;
    engine::GameObject* holder = engine::GameObject::Create(kHolderName);
    engine::DontDestroyOnLoad(holder);
    profilerObject = holder;
}

std::string ProfilerRecord::LogFileName(const std::tm& local) {
    char stamp[32];
    // Fourteen digits and the terminator take 15 of the 32 bytes.
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return std::string("/profiler_") + stamp + ".log";
}

std::string ProfilerRecord::DataFolder() {
    const engine::Application* app = engine::Application::instance();
    return app && !app->dataDir().empty() ? app->dataDir() : std::string(".");
}

void ProfilerRecord::ToggleRecord() {
    if (engine::Profiler::IsRecording()) {
        UIManager::AddView("TipsView", {CoreLinks::GetLocalString(kStopKey)});
        engine::Profiler::StopRecording();
        // Logged before the path is cleared, because the message reads it.
        engine::Debug::Log("profiler log ended: " + currentFile_);
        currentFile_.clear();
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = DataFolder() + LogFileName(local);
    if (!engine::Profiler::StartRecording(path)) {
        // a read-only folder: say so rather than claim a log is being kept
        engine::Debug::LogWarning("profiler log: cannot write " + path);
        return;
    }
    // Stored only after recording has begun, so a failed start is not reported as the running log.
    currentFile_ = path;
    UIManager::AddView("TipsView", {CoreLinks::GetLocalString(kStartKey)});
    engine::Debug::Log("profiler log: " + path);
}

}  // namespace game
