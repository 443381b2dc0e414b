// The easing formulas.
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

// Turns linear progress into eased progress with one closed formula per curve, after the two ends
// have been settled apart from the switch.
float EvaluateEase(Ease ease, float t) {
    // The negated test sends NaN to 0 as well.
    if (!(t > 0.f)) return 0.f;
    // Keeps the end exact: OutExpo's formula alone would give 1 - 2^-10, about 0.999.
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        case Ease::OutCubic: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutSine: return -(std::cos(3.14159265358979f * t) - 1.f) * 0.5f;
        case Ease::OutBack: {
            // the usual overshoot: about 10% past the end near t = 0.6
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.f;
            float u = t - 1.f;
            return 1.f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine
