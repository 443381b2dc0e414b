// Easing curves for tweens: progress in [0, 1] to eased progress (OutBack
// overshoots past 1 on the way).
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, OutCubic, OutExpo, InOutSine, OutBack };

// Eased value of t, clamped to [0, 1] first; 0 maps to 0 and 1 to 1 exactly.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
