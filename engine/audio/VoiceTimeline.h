// Where a voice is in its clip, from the clock time it started and the time it
// has spent paused. Both back ends keep one per voice: the null back end on the
// game clock, the SDL one on the wall clock the mixer plays by.
#pragma once

#include <cmath>

namespace engine {

struct VoiceTimeline {
    double length = 0;      // seconds
    bool loop = false;
    double startedAt = 0;   // clock time at which the clip would have been at 0
    double pausedAt = -1;   // clock time of the pause, -1 while running

    double Elapsed(double now) const { return (pausedAt >= 0 ? pausedAt : now) - startedAt; }
    bool paused() const { return pausedAt >= 0; }
    bool Ended(double now) const { return !loop && Elapsed(now) >= length; }
    double Position(double now) const {
        double e = Elapsed(now);
        if (e <= 0 || length <= 0) return 0;
        if (loop) return std::fmod(e, length);
        return e < length ? e : length;
    }
    void Pause(double now) {
        if (pausedAt < 0) pausedAt = now;
    }
    void Resume(double now) {
        if (pausedAt < 0) return;
        startedAt += now - pausedAt;
        pausedAt = -1;
    }
};

}  // namespace engine
