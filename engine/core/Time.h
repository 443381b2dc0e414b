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
    static void SetTimeScale(double scale);

    // Seconds since 1970 as the game sees them (stored end times of rests,
    // trainings, campaigns). Not capped like the frame step: a stall or a
    // suspended process does not delay them. Read once per frame, so every
    // reader in a frame sees the same second.
    static int64_t UnixSeconds();
    static double UnixSecondsPrecise();

    // Where the Unix clock comes from. Stepped (the default, and --fixed-dt):
    // it moves by each frame's real step times the scale, so seeded runs
    // repeat exactly. Following: it reads the wall clock every frame (times
    // the scale since start-up), which also counts time the process slept.
    static void FollowWallClock(bool follow);
    // The wall clock read while following (tests put a clock of their own here).
    using WallClock = double (*)();
    static void SetWallClock(WallClock clock);

    // Called by the frame loop: advances by a real step (capped) times the scale.
    static void BeginFrame(double realDelta) { BeginStep(realDelta, 1); }
    // A clock faster than real time would make each frame's step longer than
    // the real one, and a longer step changes what happens (walks overshoot,
    // timers drop the remainder, queues move later). So the frame loop runs
    // that many steps per frame instead, each no longer than the real step:
    // 1 up to speed 1, then the speed rounded up (speed 20: twenty steps of
    // the real frame time, the same steps a run at speed 1 takes).
    static int StepsPerFrame();
    // One of `steps` steps of a frame: advances by the frame's real step
    // (capped) times the scale, divided by `steps`; the unscaled delta is
    // that share of the real step.
    static void BeginStep(double realDelta, int steps);
    // Puts the clock back to zero and stepped (tests, a fresh application).
    static void Reset(double unixStart = -1);

private:
    static double Wall();
    static void Anchor();

    static inline double delta_ = 0;
    static inline double unscaledDelta_ = 0;
    static inline double time_ = 0;
    static inline double timeScale_ = 1;
    static inline double unixNow_ = 0;     // the Unix time of this frame; 0 before the first use
    static inline double unixAnchor_ = 0;  // following: the Unix time at wallAnchor_
    static inline double wallAnchor_ = 0;
    static inline bool follow_ = false;
    static inline WallClock wallClock_ = nullptr;
    static inline int frameCount_ = 0;
};

}  // namespace engine
