// Frame profiler: time spent in each phase of the frame loop, averaged over a
// window of frames and optionally written to a log file, with the draw calls
// and triangles of those frames and the GL renderer that drew them.
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

namespace engine {

enum class FramePhase {
    Input, UIInput, SceneLoad, Update, Routines, Tweens, Physics, Navigation,
    Animation, LateUpdate, UILayout, Render, Destroy, Count
};

const char* FramePhaseName(FramePhase phase);

class Profiler {
public:
    static void BeginPhase(FramePhase phase);
    static void EndFrame();
    // What the back end drew this frame; each sample line carries the
    // window's average draw calls, triangles and state changes a frame.
    static void NoteDrawn(int drawCalls, int triangles, int stateChanges);
    // The GL renderer's name (GL_RENDERER), written on every sample line.
    static void SetRendererName(const std::string& name) { renderer_ = name; }
    // Average milliseconds per frame of a phase over the last completed window.
    static double AverageMs(FramePhase phase);
    static double AverageFrameMs();

    // Writes one line per window (default 30 frames) to the file; "" stops.
    static bool StartRecording(const std::string& path, int windowFrames = 30);
    static void StopRecording();
    static bool IsRecording();

private:
    static void Flush();
    using Clock = std::chrono::steady_clock;
    static inline Clock::time_point phaseStart_{};
    static inline int currentPhase_ = -1;
    static inline std::array<double, (size_t)FramePhase::Count> sum_{};
    static inline std::array<double, (size_t)FramePhase::Count> avg_{};
    static inline int framesInWindow_ = 0;
    static inline double drawCallSum_ = 0, triangleSum_ = 0, stateChangeSum_ = 0;
    static inline std::string renderer_ = "none (headless)";
    static inline int windowFrames_ = 30;
    static inline FILE* file_ = nullptr;
};

// Scope helper for code that wants its own phase timing.
struct ProfilePhase {
    explicit ProfilePhase(FramePhase phase) { Profiler::BeginPhase(phase); }
};

}  // namespace engine
