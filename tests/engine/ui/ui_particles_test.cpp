// Interface particles: bursts and rates over a cycle, looping, gravity,
// fading, the quads they hand the toolkit, and stopping.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/UIParticleSystem.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using engine::UIParticleSystem;
using engine::Vector2;

class UIParticlesTest : public ui_test::UITest {
protected:
    // Builds a stopped one-shot system with a one-second cycle that emits nothing until a test
    // adds bursts or a rate. Every call makes its own root.
    UIParticleSystem* System(engine::Vector3 at = engine::Vector3(0.f)) {
        auto* root = MakeRoot();
        auto* ps = Make<UIParticleSystem>("Burst", root, 8, 8, at);
        // Stopped before the fields are set, so the cycle being measured starts at the test's own
        // Play().
        ps->Stop(true);
        ps->loop = false;
        ps->duration = 1.f;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 100.f;
        ps->rateOverTime = 0.f;
        return ps;
    }
};

// With no deaths during the run, the live count equals the number emitted. A loop run for 2.5 s
// starts cycles at 0, 1 and 2, so its burst of 4 gives 12. The one-shot rate of 10 stops with its
// one-second cycle, so two seconds still give 10.
TEST_F(UIParticlesTest, BurstsAndRatesFireOncePerCycle) {
    struct Case {
        const char* what;
        bool loop;
        float rate;
        std::vector<engine::ParticleBurst> bursts;
        float seconds;
        int emitted;  // with particles living longer than the run
    };
    const Case cases[] = {
        {"a burst at the start", false, 0, {{0.f, 5}}, 0.5f, 5},
        {"a burst later in the cycle", false, 0, {{0.4f, 3}}, 0.3f, 0},
        {"both bursts of a cycle", false, 0, {{0.f, 2}, {0.4f, 3}}, 0.9f, 5},
        {"a one-shot cycle does not repeat", false, 0, {{0.f, 4}}, 2.5f, 4},
        {"a loop repeats its start burst every cycle", true, 0, {{0.f, 4}}, 2.5f, 12},
        {"ten a second for two seconds", false, 10, {}, 2.f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIParticleSystem* ps = System();
        ps->loop = c.loop;
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->startLifetime = 100.f;
        // Well above every expected count, so the limit cannot hide extra particles.
        ps->maxParticles = 1000;
        ps->Play();
        // The small margin keeps rounding in the summed float steps from adding one step too many.
        for (float t = 0.f; t < c.seconds - 1e-4f; t += 0.05f) ps->Simulate(0.05f);
        EXPECT_EQ(ps->particleCount(), c.emitted);
    }
}

// Gravity of 100 over 0.5 s takes about 50 off the starting speed of 100, so the particle is
// slower but still above its origin. After another 0.6 s it is 1.1 s old, past both its lifetime
// and the cycle, so the system stops by itself.
TEST_F(UIParticlesTest, ParticlesFlyFallFadeAndStop) {
    UIParticleSystem* ps = System(engine::Vector3(-380.f, 0.f, 0.f));
    ps->bursts = {{0.f, 1}};
    ps->shapeAngle = 0.f;  // straight up
    ps->gravity = 100.f;
    ps->startLifetime = 1.f;
    ps->colorOverLifetime.keys = {{0.f, engine::Color(1, 1, 1, 1)}, {1.f, engine::Color(1, 1, 1, 0)}};
    ps->Play();
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    // A copy, so later simulation steps cannot change the values being checked.
    const UIParticleSystem::Particle p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 0.f, 1e-3f);
    EXPECT_GT(p.position.y, 0.f);
    EXPECT_LT(p.velocity.y, 100.f) << "gravity slows it";
    Frame();
    ASSERT_TRUE(ps->hasGeometry());
    // the quad sits over the widget (x -380 from the screen's centre), not at the screen's centre
    float sx = 0.f;
    // The mean x of the vertices is the centre of the quad, expected near 640 - 380 = 260.
    for (const auto& v : ps->screenVertices()) sx += v.position.x;
    sx /= (float)ps->screenVertices().size();
    EXPECT_NEAR(sx, 640.f - 380.f, 20.f);
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

// A rate of 1000 over 0.5 s asks for 500 particles, and the limit holds them at 20. After Stop()
// they age on: 0.4 s later the oldest is at most 0.9 s old, so all 20 remain, and 0.7 s more takes
// every one past its lifetime of 1 s.
TEST_F(UIParticlesTest, StopLetsTheLastParticlesLiveAndALimitHolds) {
    UIParticleSystem* ps = System();
    ps->loop = true;
    ps->rateOverTime = 1000.f;
    ps->maxParticles = 20;
    ps->startLifetime = 1.f;
    ps->Play();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying()) << "playing until its last particle dies";
    ps->Simulate(0.4f);
    EXPECT_EQ(ps->particleCount(), 20) << "no new ones";
    ps->Simulate(0.7f);
    EXPECT_TRUE(ps->isStopped());
}

}  // namespace
