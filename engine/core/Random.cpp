// One generator for the process, seeded by --seed or from the clock.
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

// Draws all random values from one shared generator, so InitState makes a run repeat as long as
// the same calls follow in the same order.
std::mt19937_64& Random::Engine() {
    static std::mt19937_64 gen(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(d(Engine()));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution is half open; widen to include max
    std::uniform_real_distribution<double> d(0.0, std::nextafter(1.0, 2.0));
    double t = d(Engine());
    if (t > 1.0) t = 1.0;
    return static_cast<float>(min + (max - min) * t);
}

float Random::value() { return Range(0.f, 1.f); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        // Points of the cube outside the sphere are thrown away, which keeps the rest evenly
        // spread; the number of draws per call varies.
        if (glm::dot(v, v) <= 1.f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(v, v) <= 1.f) return v;
    }
}

}  // namespace engine
