// Easing curves at known points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Checks EvaluateEase in three ways: against values worked out by hand, at and beyond both ends of
// the input range, and for the height of the OutBack overshoot. A new curve needs rows in the
// table and an entry in the list of the second test.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownValues) {
    // For example, OutCubic at 0.2 is 1 - 0.8^3 = 0.488, and OutExpo at 0.1 is 1 - 2^-1 = 0.5.
    const EasePoint points[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::Linear, 0.8f, 0.8f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuad, 0.9f, 0.81f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.1f, 0.19f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutCubic, 0.2f, 0.488f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.75f, 0.85355339f},
        // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.2f, 0.7058022f},
        {Ease::OutBack, 0.9f, 1.0143142f},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(::testing::Message() << "ease " << (int)p.ease << " at " << p.t);
        EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::OutCubic, Ease::OutExpo, Ease::InOutSine,
                   Ease::OutBack}) {
        SCOPED_TRACE((int)e);
        EXPECT_EQ(EvaluateEase(e, 0.f), 0.f);
        // Compared exactly: 1 - 2^-10 would leave OutExpo at about 0.999.
        EXPECT_EQ(EvaluateEase(e, 1.f), 1.f);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.f);
    }
}

TEST(EaseTest, OutBackOvershootsByAboutTenPercent) {
    float peak = 0.f;
    // The peak lies near t = 0.58, so steps of 0.001 come close enough.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 1000.f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

}  // namespace
