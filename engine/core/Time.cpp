// Clock state and the wall-clock anchor.
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
const auto kProcessStart = std::chrono::steady_clock::now();

double WallClockUnix() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - kProcessStart).count();
}

int64_t Time::UnixSeconds() { return static_cast<int64_t>(UnixSecondsPrecise()); }

double Time::UnixSecondsPrecise() {
    if (unixStart_ == 0) unixStart_ = WallClockUnix();
    return unixStart_ + time_;
}

void Time::BeginFrame(double realDelta) {
    if (unixStart_ == 0) unixStart_ = WallClockUnix();
    unscaledDelta_ = std::clamp(realDelta, 0.0, kMaxDelta);
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;
    ++frameCount_;
}

void Time::Reset(double unixStart) {
    delta_ = unscaledDelta_ = time_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    unixStart_ = unixStart >= 0 ? unixStart : WallClockUnix();
}

}  // namespace engine
