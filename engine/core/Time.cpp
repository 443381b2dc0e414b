// Clock state and the wall-clock anchor.
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {
const auto kProcessStart = std::chrono::steady_clock::now();

double SystemClockUnix() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - kProcessStart).count();
}

double Time::Wall() { return wallClock_ ? wallClock_() : SystemClockUnix(); }

void Time::Anchor() {
    if (unixNow_ == 0) unixNow_ = Wall();
    unixAnchor_ = unixNow_;
    wallAnchor_ = Wall();
}

int64_t Time::UnixSeconds() { return static_cast<int64_t>(UnixSecondsPrecise()); }

double Time::UnixSecondsPrecise() {
    if (unixNow_ == 0) Anchor();
    return unixNow_;
}

void Time::SetTimeScale(double scale) {
    timeScale_ = scale > 0 && std::isfinite(scale) ? scale : 1.0;
    if (follow_) Anchor();  // the new speed counts from now, not from start-up
}

void Time::FollowWallClock(bool follow) {
    follow_ = follow;
    if (follow_) Anchor();
}

void Time::SetWallClock(WallClock clock) {
    wallClock_ = clock;
    if (follow_) Anchor();
}

int Time::StepsPerFrame() {
    // the scale is at most 1000 (the --speed range); the bound keeps a bad value from stalling a frame
    constexpr double kMostSteps = 1000;
    return timeScale_ > 1 ? (int)std::ceil(std::min(timeScale_, kMostSteps) - 1e-9) : 1;
}

void Time::BeginStep(double realDelta, int steps) {
    if (unixNow_ == 0) Anchor();
    steps = std::max(steps, 1);
    const double real = std::isfinite(realDelta) ? std::max(realDelta, 0.0) : 0.0;
    // scale / steps is exactly 1 for a whole speed, so its steps equal speed 1's
    const double share = timeScale_ / steps;
    const double capped = std::min(real, kMaxDelta);
    unscaledDelta_ = capped / steps;
    delta_ = capped * share;
    time_ += delta_;
    // Never backwards: a wall clock set back by the system must not reopen
    // finished trainings.
    if (follow_) unixNow_ = std::max(unixNow_, unixAnchor_ + (Wall() - wallAnchor_) * timeScale_);
    else unixNow_ += real * share;
    ++frameCount_;
}

void Time::Reset(double unixStart) {
    delta_ = unscaledDelta_ = time_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    follow_ = false;
    unixNow_ = unixStart >= 0 ? unixStart : SystemClockUnix();
    unixAnchor_ = unixNow_;
    wallAnchor_ = Wall();
}

}  // namespace engine
