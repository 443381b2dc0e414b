// Phase accounting for the frame loop.
#include "engine/core/Profiler.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

// Adds up the milliseconds of each frame phase and turns them into averages per window of frames.
// BeginPhase closes the running phase and starts the next, EndFrame closes the last one and counts
// the frame, and Flush computes the averages and writes a line if a recording is open. The state
// is static and has no lock. The names here follow the order of FramePhase, so both change
// together; Count has no name.
const char* FramePhaseName(FramePhase phase) {
    static const char* names[] = {"input", "ui_input", "scene_load", "update", "routines",
                                  "tweens", "physics", "navigation", "animation",
                                  "late_update", "ui_layout", "render", "destroy"};
    return names[(size_t)phase];
}

void Profiler::BeginPhase(FramePhase phase) {
    // One clock reading ends the old phase and starts the new one, so no time is lost between
    // them.
    auto now = Clock::now();
    if (currentPhase_ >= 0) {
        sum_[currentPhase_] += std::chrono::duration<double, std::milli>(now - phaseStart_).count();
    }
    currentPhase_ = (int)phase;
    phaseStart_ = now;
}

void Profiler::EndFrame() {
    if (currentPhase_ >= 0) {
        sum_[currentPhase_] +=
            std::chrono::duration<double, std::milli>(Clock::now() - phaseStart_).count();
    }
    // With no phase open, the time until the next BeginPhase is counted nowhere.
    currentPhase_ = -1;
    if (++framesInWindow_ >= windowFrames_) Flush();
}

void Profiler::NoteDrawn(int drawCalls, int triangles, int stateChanges) {
    drawCallSum_ += drawCalls;
    triangleSum_ += triangles;
    stateChangeSum_ += stateChanges;
}

void Profiler::Flush() {
    for (size_t i = 0; i < sum_.size(); ++i) {
        // EndFrame has just counted a frame, so the divisor is at least 1: 60 ms over 30 frames
        // gives 2 ms. The averages must be ready before AverageFrameMs sums them below.
        avg_[i] = sum_[i] / framesInWindow_;
        sum_[i] = 0;
    }
    const double drawCalls = drawCallSum_ / framesInWindow_, triangles = triangleSum_ / framesInWindow_,
                 stateChanges = stateChangeSum_ / framesInWindow_;
    drawCallSum_ = triangleSum_ = stateChangeSum_ = 0;
    framesInWindow_ = 0;
    if (file_) {
        std::fprintf(file_, "frame=%d t=%.2f total_ms=%.3f", Time::frameCount(), Time::time(),
                     AverageFrameMs());
        for (size_t i = 0; i < avg_.size(); ++i)
            std::fprintf(file_, " %s=%.3f", FramePhaseName((FramePhase)i), avg_[i]);
        // the name has spaces: it goes last, quoted, so the line still splits on them
        std::fprintf(file_, " draw_calls=%.0f triangles=%.0f state_changes=%.0f renderer=\"%s\"\n", drawCalls,
                     triangles, stateChanges, renderer_.c_str());
        std::fflush(file_);
    }
}

double Profiler::AverageMs(FramePhase phase) { return avg_[(size_t)phase]; }

double Profiler::AverageFrameMs() {
    double total = 0;
    for (double v : avg_) total += v;
    return total;
}

bool Profiler::StartRecording(const std::string& path, int windowFrames) {
    // Runs before the path check, so an empty path just ends the recording.
    StopRecording();
    if (path.empty()) return false;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Debug::LogWarning("profiler: cannot open " + path);
        return false;
    }
    windowFrames_ = windowFrames > 0 ? windowFrames : 30;
    // the first sample holds only frames drawn while recording
    sum_.fill(0);
    drawCallSum_ = triangleSum_ = stateChangeSum_ = 0;
    framesInWindow_ = 0;
    return true;
}

void Profiler::StopRecording() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool Profiler::IsRecording() { return file_ != nullptr; }

}  // namespace engine
