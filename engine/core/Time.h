// The engine clock. Game time, frame time and the Unix time the game reads all
// come from here, so a run at --speed N moves campaigns and timers N times faster.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Longest real frame step that is passed on; a stall of the process must
    // not make figures jump across the hospital.
    static constexpr double kMaxDelta = 0.25;

    static float deltaTime() { return static_cast<float>(delta_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static int frameCount() { return frameCount_; }
    static float realtimeSinceStartup();

    // Clock speed relative to the wall clock (the --speed option).
    static double timeScale() { return timeScale_; }
    static void SetTimeScale(double scale) { timeScale_ = scale > 0 ? scale : 1.0; }

    // Seconds since 1970 as the game sees them: the wall clock at start-up plus
    // the game time that has passed since.
    static int64_t UnixSeconds();
    static double UnixSecondsPrecise();

    // Called by the frame loop: advances by a real step (capped) times the scale.
    static void BeginFrame(double realDelta);
    // Puts the clock back to zero (tests, a fresh application).
    static void Reset(double unixStart = -1);

private:
    static inline double delta_ = 0;
    static inline double unscaledDelta_ = 0;
    static inline double time_ = 0;
    static inline double timeScale_ = 1;
    static inline double unixStart_ = 0;
    static inline int frameCount_ = 0;
};

}  // namespace engine
