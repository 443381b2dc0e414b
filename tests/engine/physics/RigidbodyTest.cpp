// Rigidbody motion: a popped coin falls back, bounces a little and comes to
// rest on the floor or on a static box; forces, torques and drag.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kCoinThickness = 0.06f;

class RigidbodyTest : public PhysicsTest {
protected:
    // A coin-sized body: a thin 0.5 m square box, mass 1.
    Rigidbody* Coin(Vector3 pos) {
        GameObject* go = Object("Coin", pos, LayerMask::Collect);
        go->AddComponent<BoxCollider>()->SetSize({0.5f, kCoinThickness, 0.5f});
        return go->AddComponent<Rigidbody>();
    }
    Rigidbody* FloatingBody(float angularDrag) {
        Rigidbody* rb = Coin({0, 5, 0});
        rb->SetUseGravity(false);
        rb->SetAngularDrag(angularDrag);
        return rb;
    }
};

struct LandingCase {
    const char* name;
    bool floorOn;
    float floorHeight;
    bool standOnBox;      // a static 3x1x3 box standing on y = 0
    Vector3 spinImpulse;  // torque impulse at the pop
    float restY;          // the coin's centre at rest
    bool rebounds;        // lands flat enough to hop off the surface again
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class CoinLandingTest : public RigidbodyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(CoinLandingTest, PoppedCoinBouncesAndComesToRest) {
    const LandingCase& c = GetParam();
    Physics::SetFloorEnabled(c.floorOn);
    Physics::SetFloorHeight(c.floorHeight);
    float surface = c.floorHeight;
    if (c.standOnBox) {
        Box("counter", {0, 0.5f, 0}, {3, 1, 3});
        surface = 1.f;
    }
    Rigidbody* coin = Coin({0, surface + kCoinThickness / 2, 0});
    coin->AddForce(Vector3(0.3f, 4.f, 0.f) * coin->mass(), ForceMode::Impulse);
    coin->AddTorque(c.spinImpulse, ForceMode::Impulse);
    EXPECT_GT(glm::length(coin->angularVelocity()), 1.f);

    Transform* t = coin->transform();
    float highest = t->position().y;
    bool landed = false, touching = false;
    float lastVy = coin->velocity().y;
    int hops = 0;  // rebounds: it was seen leaving the surface, or its fall turned upward
    for (int frame = 0; frame < 120; ++frame) {  // four seconds
        RunFrames(1);
        highest = std::max(highest, t->position().y);
        const float vy = coin->velocity().y;
        if ((landed && touching && !coin->isTouching()) || (lastVy < -0.5f && vy > 0.05f)) ++hops;
        touching = coin->isTouching();
        landed = landed || (touching && frame > 3) || hops > 0;
        lastVy = vy;
    }
    EXPECT_GT(highest, surface + 0.6f) << "the pop lifted it";
    EXPECT_TRUE(landed);
    if (c.rebounds) {
        EXPECT_GE(hops, 1) << "it bounced on landing";
    }
    EXPECT_LE(hops, 4) << "but only a little";

    EXPECT_TRUE(coin->IsSleeping());
    EXPECT_NEAR(t->position().y, c.restY, 0.01f);
    EXPECT_EQ(coin->velocity(), Vector3(0.f));
    EXPECT_EQ(coin->angularVelocity(), Vector3(0.f)) << "stopped spinning";
    EXPECT_GT(std::fabs(t->up().y), 0.99f) << "lies flat";
    EXPECT_LT(std::fabs(t->position().x), 1.4f) << "stayed near where it was popped";

    // and stays put
    Vector3 rest = t->position();
    RunSeconds(1.0);
    EXPECT_EQ(t->position(), rest);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, CoinLandingTest,
    ::testing::Values(
        LandingCase{"floor_spinning_flat", true, 0.f, false, {0, 0.2f, 0}, kCoinThickness / 2, true},
        LandingCase{"floor_wobbling", true, 0.f, false, {0, 0.2f, 0.05f}, kCoinThickness / 2, true},
        // lands on an edge: the rebound goes into turning it over
        LandingCase{"floor_flipping", true, 0.f, false, {0.1f, 0, 0.03f}, kCoinThickness / 2, false},
        LandingCase{"raised_floor", true, 1.5f, false, {0, 0.2f, 0}, 1.5f + kCoinThickness / 2, true},
        LandingCase{"static_box", true, 0.f, true, {0, 0.2f, 0.05f}, 1.f + kCoinThickness / 2, true},
        LandingCase{"static_box_without_floor", false, 0.f, true, {0, 0.2f, 0}, 1.f + kCoinThickness / 2,
                    true}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, CoinDroppedOnACounterEdgeStaysOnlyIfItsCentreIsOverIt) {
    // the counter's edge is at x = 1.5; the coin is 0.5 wide
    Box("counter", {0, 0.5f, 0}, {3, 1, 3});
    struct Case {
        float x;
        bool staysOnTop;
    };
    for (const Case& c : {Case{1.3f, true}, Case{1.45f, true}, Case{1.55f, false}, Case{1.9f, false}}) {
        SCOPED_TRACE(c.x);
        Rigidbody* coin = Coin({c.x, 1.5f, 0});
        RunSeconds(4.0);
        Transform* t = coin->transform();
        EXPECT_TRUE(coin->IsSleeping());
        if (c.staysOnTop) {
            EXPECT_NEAR(t->position().y, 1.f + kCoinThickness / 2, 0.01f);
            EXPECT_GT(t->up().y, 0.99f);
        } else {
            EXPECT_LT(t->position().y, 0.5f) << "tipped off onto the floor";
            EXPECT_GT(t->position().x, 1.5f) << "outside the counter, not through it";
        }
        coin->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, RestingCoinFallsWhenItsSupportGoes) {
    BoxCollider* shelf = Box("shelf", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* coin = Coin({0, 1.5f, 0});
    RunSeconds(2.0);
    ASSERT_TRUE(coin->IsSleeping());
    EXPECT_NEAR(coin->transform()->position().y, 1.f + kCoinThickness / 2, 0.01f);

    shelf->SetEnabled(false);
    RunSeconds(2.0);
    EXPECT_NEAR(coin->transform()->position().y, kCoinThickness / 2, 0.01f);
    EXPECT_TRUE(coin->IsSleeping());
}

TEST_F(RigidbodyTest, WithoutFloorItFallsUnderGravity) {
    Physics::SetFloorEnabled(false);
    Rigidbody* coin = Coin({0, 0, 0});
    RunSeconds(1.0);
    EXPECT_NEAR(coin->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(coin->transform()->position().y, -0.5f * 9.81f, 0.1f);
    EXPECT_FALSE(coin->IsSleeping());
}

TEST_F(RigidbodyTest, BallRollingOnTheFloorComesToRest) {
    GameObject* go = Object("Pill bottle", {0, 1, 0});
    go->AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetVelocity({1.f, 0, 0});
    RunSeconds(10.0);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(go->transform()->position().y, 0.1f, 0.005f);
    EXPECT_GT(go->transform()->position().x, 0.3f) << "it rolled before stopping";
}

TEST_F(RigidbodyTest, KinematicAndInactiveBodiesAreNotMoved) {
    Rigidbody* held = Coin({0, 3, 0});
    held->SetIsKinematic(true);
    Rigidbody* hidden = Coin({2, 3, 0});
    hidden->gameObject()->SetActive(false);
    RunSeconds(1.0);
    EXPECT_EQ(held->transform()->position(), Vector3(0, 3, 0));
    EXPECT_EQ(hidden->transform()->position(), Vector3(2, 3, 0));
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
    // one frame with gravity off: a force acts for the frame's step
    const float dt = (float)kStep;
    struct Case {
        const char* name;
        ForceMode mode;
        Vector3 amount;
        Vector3 velocity;  // expected after one frame, mass 2
    };
    const Case cases[] = {
        {"force", ForceMode::Force, {4, 0, 0}, {4 / 2.f * dt, 0, 0}},
        {"acceleration", ForceMode::Acceleration, {4, 0, 0}, {4 * dt, 0, 0}},
        {"impulse", ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}},
        {"velocity change", ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = FloatingBody(0.f);
        rb->SetMass(2.f);
        rb->AddForce(c.amount, c.mode);
        RunFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        // a force lasts one frame only
        RunFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        Destroy(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, TorqueForAFrameEqualsItsImpulse) {
    Rigidbody* pushed = FloatingBody(0.f);
    Rigidbody* struck = FloatingBody(0.f);
    const Vector3 torque(0.3f, 0.6f, 0.f);
    pushed->AddTorque(torque, ForceMode::Force);
    struck->AddTorque(torque * (float)kStep, ForceMode::Impulse);
    RunFrames(1);
    Vector3 a = pushed->angularVelocity(), b = struck->angularVelocity();
    // close, not equal: the body turns a little during the frame, and its
    // inertia with it
    EXPECT_GT(glm::length(a), 0.5f);
    EXPECT_LT(glm::length(a - b), 0.005f * glm::length(b));
}

TEST_F(RigidbodyTest, TorqueSpinsTheBodyAndAngularDragDampsIt) {
    Rigidbody* damped = FloatingBody(1.f);
    Rigidbody* free = FloatingBody(0.f);
    for (Rigidbody* rb : {damped, free}) rb->AddTorque({0, 0.2f, 0}, ForceMode::Impulse);
    const float w0 = damped->angularVelocity().y;
    ASSERT_GT(w0, 1.f);

    float last = w0;
    for (int i = 0; i < 6; ++i) {
        RunSeconds(0.5);
        float w = damped->angularVelocity().y;
        EXPECT_LT(w, last) << "slowing down at " << Time::time() << " s";
        EXPECT_GT(w, 0.f);
        last = w;
    }
    EXPECT_LT(last, 0.1f * w0);  // about e^-3 after three seconds
    EXPECT_NEAR(free->angularVelocity().y, w0, 1e-3f);

    // it turned about its vertical axis, staying level
    EXPECT_GT(std::fabs(damped->transform()->up().y), 0.999f);
    Vector3 f = free->transform()->forward();
    float turned = std::atan2(f.x, f.z);  // radians about Y, wrapped
    float expected = std::remainder(w0 * 3.f, 2.f * 3.14159265f);
    EXPECT_NEAR(std::remainder(turned - expected, 2.f * 3.14159265f), 0.f, 0.02f);
}

}  // namespace
}  // namespace physics_test
