// Particle systems: bursts, rate, lifetimes, stopping, looping, the
// over-lifetime modules and the template form, all in game time.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Fixture whose systems are set up in code. The tests then move game time on with RunFrames and
// RunSeconds, or step one system by itself with Simulate.
class ParticleTest : public testing_support::TestWorld {
protected:
    // A quiet system: no rate, one burst of `burst` at the start.
    ParticleSystem* Make(int burst, float lifetime = 1.f, bool loop = false, float duration = 1.f) {
        GameObject* go = GameObject::Create("FX");
        auto* ps = go->AddComponent<ParticleSystem>();
        // Passing true also clears live particles, so the settings below start from an empty
        // system, whatever it did when it was added.
        ps->Stop(true);
        ps->rateOverTime = 0.f;
        // One burst at time 0 of the cycle. With the rate at zero, the particle count comes from
        // this number alone.
        ps->bursts = {{0.f, burst}};
        ps->startLifetime = lifetime;
        ps->loop = loop;
        ps->duration = duration;
        // Comes last, so that the cycle starts with the settings above.
        ps->Play();
        return ps;
    }
};

}  // namespace

TEST_F(ParticleTest, BurstEmitsItsCountOnce) {
    auto* ps = Make(25);
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 25);
    // The particles live for a second, longer than these frames take, so a changed count would
    // mean a second burst or an early death.
    RunFrames(5);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleTest, BurstIsCappedByMaxParticles) {
    auto* ps = Make(500);
    // Set before the first frame runs, so it is in force when the burst is due: 500 are asked for
    // and 40 appear.
    ps->maxParticles = 40;
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    // The cycle ends at 0.3 s and the particles at 0.5 s. The check after 0.4 s falls between the
    // two: emission is over, yet the system still counts as playing.
    auto* ps = Make(10, 0.5f, false, 0.3f);
    RunFrames(1);
    RunSeconds(0.4);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    // Brings the time to about 0.6 s, past the lifetime.
    RunSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    // a one-shot system whose particles are gone has stopped by itself
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, StopEndsEmissionAndTheSystemStopsWhenTheLastParticleDies) {
    auto* ps = Make(0, 0.5f, true);
    // About 15 particles in half a second. The check below asks for more than 5, which leaves room
    // for how frames divide the time.
    ps->rateOverTime = 30.f;
    RunSeconds(0.5);
    int before = ps->particleCount();
    EXPECT_GT(before, 5);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "live particles keep the system playing";
    EXPECT_FALSE(ps->isStopped());
    RunFrames(1);
    EXPECT_LE(ps->particleCount(), before);
    // Longer than the 0.5 s lifetime, so even a particle born just before Stop() is gone.
    RunSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Unlike the plain Stop() above, this takes effect at once, without a frame in between.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, LoopingRepeatsBurstsEveryCycle) {
    auto* ps = Make(10, 5.f, true, 0.5f);
    // Ends short of 1.5 s, where a fourth cycle would begin. The lifetime of 5 s keeps the
    // particles of the earlier cycles alive, so three bursts of 10 add up to 30.
    RunSeconds(1.45);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(ps->particleCount(), 30);
    auto* once = Make(10, 5.f, false, 0.5f);
    RunSeconds(1.45);
    EXPECT_EQ(once->particleCount(), 10);
    // The cycle ended after 0.5 s, so emission is over although the 10 particles live on.
    EXPECT_FALSE(once->isEmitting());
}

TEST_F(ParticleTest, RateOverTimeEmitsInStepWithGameTime) {
    // Particles live 10 s, so none die during the test and the count equals the number emitted: 20
    // a second for 2 s is 40. One either way allows for a fraction carried between frames.
    auto* ps = Make(0, 10.f, true, 5.f);
    ps->rateOverTime = 20.f;
    RunSeconds(2.0);
    EXPECT_NEAR(ps->particleCount(), 40, 1);
    // a long step (a stall, or --speed) still emits what the time asks for
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->particleCount(), 50, 1);
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticles) {
    auto* ps = Make(20, 5.f);
    ps->shape = ParticleShape::Cone;
    // With no angle and no radius the cone shrinks to a line, so the particles leave from one
    // point in one direction.
    ps->shapeAngle = 0.f;
    ps->shapeRadius = 0.f;
    ps->startSpeed = 2.f;
    ps->gravityModifier = 1.f;
    RunFrames(1);
    RunSeconds(1.0);
    // straight along forward (+Z) at 2 units/s, falling under gravity
    for (auto& p : ps->particles()) {
        // Uses the particle's own age and not the time run, so it does not matter in which frame
        // the burst came out.
        EXPECT_NEAR(p.position.z, 2.f * p.age, 0.05f);
        // A loose bound: it shows that gravity pulls downwards without tying the test to the exact
        // way steps are added up.
        EXPECT_LT(p.position.y, -3.f);
    }
}

TEST_F(ParticleTest, OverLifetimeModulesShapeColourAndSize) {
    ColorGradient g;
    g.keys = {{0.f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1.f, Color(0, 0, 1, 0)}};
    // Times outside 0 to 1 take the colour of the nearest end. 0.25 is halfway from red to green,
    // and 0.75 halfway from green to clear blue, so alpha is blended too, to 0.5.
    struct {
        float t;
        Color want;
    } cases[] = {{-1.f, {1, 0, 0, 1}}, {0.f, {1, 0, 0, 1}}, {0.25f, {0.5f, 0.5f, 0, 1}}, {0.75f, {0, 0.5f, 0.5f, 0.5f}},
                 {2.f, {0, 0, 1, 0}}};
    for (auto& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.want.a, 1e-5f) << c.t;
    }
    auto* ps = Make(1, 1.f);
    ps->startSize = 2.f;
    // Both ends of the start colour are the same, so the result does not depend on a random pick.
    ps->startColor = ps->startColorMax = Color(1, 1, 1, 0.5f);
    ps->colorOverLifetime = g;
    ps->sizeOverLifetime.keys = {{0.f, 0.f}, {1.f, 1.f}};
    RunFrames(1);
    // Brings the particle to half its lifetime. Size is 2 * 0.5 = 1, green is at its key, and
    // alpha is the start's 0.5 times the gradient's 1. The tight tolerances need the particle to
    // have hardly aged in the frame that emitted it.
    ps->Simulate(0.5f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(ps->SizeOf(p), 1.f, 1e-3f);
    EXPECT_NEAR(ps->ColorOf(p).g, 1.f, 1e-3f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-3f);
}

TEST_F(ParticleTest, DestroyStopActionRemovesTheObject) {
    auto* ps = Make(3, 0.2f, false, 0.1f);
    ps->stopAction = ParticleStopAction::Destroy;
    // Held through a Ref, which reads as null once the object is destroyed. A plain pointer would
    // dangle, and ps must not be used after the run either.
    Ref<GameObject> go = ps->gameObject();
    RunSeconds(0.5);
    EXPECT_FALSE(go.get());
}

TEST_F(ParticleTest, ReadsItsTemplateFields) {
    // Mixes the accepted forms: a number or a [min, max] pair, bursts and colour keys as objects
    // or as short lists. The colour keys are out of order on purpose.
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "FX", "components": [{"type": "ParticleSystem",
        "duration": 2, "loop": false, "startLifetime": [0.5, 1.5], "startSpeed": 3, "startSize": [0.1, 0.2],
        "startColor": [[1,0,0,1],[0,0,1,1]], "gravityModifier": 0.5, "maxParticles": 77, "playOnAwake": false,
        "emission": {"rateOverTime": 12, "bursts": [{"time": 0.5, "count": 9}, [1.0, 4]]},
        "shape": {"type": "Sphere", "radius": 2}, "simulationSpace": "Local", "stopAction": "Disable",
        "colorOverLifetime": [[1, 0,0,0,0], {"time": 0, "color": [1,1,1,1]}], "sizeOverLifetime": [[0, 1], [1, 0]],
        "material": "Render/Mat/Spark"}]})"),
                             "fx");
    auto* ps = Instantiate(t)->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->duration, 2.f);
    EXPECT_FALSE(ps->loop);
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 1.5f);
    EXPECT_FLOAT_EQ(ps->startSpeed.min, 3.f);
    // Two colours in the template turn on the random choice between them.
    EXPECT_TRUE(ps->randomStartColor);
    EXPECT_EQ(ps->startColorMax, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(ps->gravityModifier, 0.5f);
    EXPECT_EQ(ps->maxParticles, 77);
    EXPECT_FALSE(ps->isPlaying()) << "playOnAwake false";
    EXPECT_FLOAT_EQ(ps->rateOverTime, 12.f);
    ASSERT_EQ(ps->bursts.size(), 2u);
    // The burst written as a short list: time first, then count.
    EXPECT_EQ(ps->bursts[1].count, 4);
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_FLOAT_EQ(ps->shapeRadius, 2.f);
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::Local);
    EXPECT_EQ(ps->stopAction, ParticleStopAction::Disable);
    ASSERT_EQ(ps->colorOverLifetime.keys.size(), 2u);
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.keys[0].first, 0.f) << "keys are sorted by time";
    ASSERT_NE(ps->material, nullptr);
    // The shader name comes from the material that the path names, so this shows the material was
    // really loaded.
    EXPECT_EQ(ps->material->shader, "Additive");
}

TEST_F(ParticleTest, PlayOnAwakeStartsATemplateSystem) {
    // Here rateOverTime and bursts stand directly in the component, without the "emission" object
    // used above. A rate of 0 keeps the count to the burst's 5.
    auto t = Template::Parse(nlohmann::json::parse(
                                 R"({"name": "FX", "components": [{"type": "ParticleSystem", "rateOverTime": 0,
                                     "bursts": [{"time": 0, "count": 5}]}]})"),
                             "fx");
    auto* ps = Instantiate(t)->GetComponent<ParticleSystem>();
    // Checked before a frame has run: being created from the template is enough to start playing.
    EXPECT_TRUE(ps->isPlaying());
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 5);
}
