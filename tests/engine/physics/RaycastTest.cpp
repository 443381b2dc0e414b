// Ray queries: nearest hit across shapes, layer masks, activity, and the
// shapes' world pose (rotation, scale through the hierarchy).
#include <cmath>

#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Casts rays at colliders placed at known spots and compares the result with contacts worked out
// by hand. The plain tests line shapes up in front of this shared ray from the origin, so a unit
// box centred at z = 10 is met at 9.5, and then vary what a query may see. The parameterised test
// at the end instead stands one shape under a scaled parent and takes its ray and expected contact
// from a table.
const Ray kAlongZ{Vector3(0, 0, 0), Vector3(0, 0, 1)};

// The tolerance is absolute and applies to each component separately. A mismatch is reported
// without ending the test, so later checks still run.
void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

using RaycastTest = PhysicsTest;

// Each expected distance is the centre minus the half extent facing the ray: 5 - 0.5 = 4.5 for the
// ball, 7 - 0.5 = 6.5 for the pill and 10 - 0.5 = 9.5 for the box. Disabling the nearest shape in
// turn exposes the one behind it.
TEST_F(RaycastTest, NearestHitWinsAcrossShapesWhateverTheOrderOfCreation) {
    // farthest first, so registration order cannot fake the answer
    auto* box = Box("box", {0, 0, 10});
    auto* pill = Pill("pill", {0, 0, 7}, 0.5f, 2.f, 1);
    auto* ball = Ball("ball", {0, 0, 5}, 0.5f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_EQ(hit.gameObject(), ball->gameObject());
    EXPECT_EQ(hit.transform(), ball->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectVec(hit.point, {0, 0, 4.5f});
    ExpectVec(hit.normal, {0, 0, -1});

    ball->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, pill);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    ExpectVec(hit.normal, {0, 0, -1});

    pill->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ExpectVec(hit.normal, {0, 0, -1});

    ball->SetEnabled(true);
    pill->SetEnabled(true);
    // RaycastAll must return hits sorted from near to far. Here that is the reverse of the
    // creation order, so an unsorted list in creation order would fail.
    auto all = Physics::RaycastAll(kAlongZ);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, ball);
    EXPECT_EQ(all[1].collider, pill);
    EXPECT_EQ(all[2].collider, box);
}

// The direction is 25 long, yet distances and limits are in world units. The box face is at 9.5,
// so a limit of 9.6 reaches it and 9.4 falls short. Measured in multiples of the raw direction,
// the same hit would read 0.38.
TEST_F(RaycastTest, MaxDistanceAndUnnormalisedDirection) {
    Box("box", {0, 0, 10});
    Ray longDir{Vector3(0), Vector3(0, 0, 25)};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(longDir, hit, 9.6f));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(longDir, 9.4f));
    EXPECT_TRUE(Physics::RaycastAll(longDir, 9.4f).empty());
}

TEST_F(RaycastTest, LayerMaskSkipsMaskedOutLayers) {
    auto* coin = Box("coin", {0, 0, 3}, Vector3(1), LayerMask::Collect);
    auto* pawn = Box("pawn", {0, 0, 6}, Vector3(1), LayerMask::Pawn);
    auto* wall = Box("wall", {0, 0, 9}, Vector3(1), LayerMask::Build);
    struct Case {
        const char* name;
        int mask;
        Collider* expected;
    };
    // A mask holds one bit per layer, so names and a shifted layer index are interchangeable. With
    // several layers allowed, the nearest box among them wins: Pawn and Build together give the
    // pawn at 6, not the wall at 9.
    const Case cases[] = {
        {"everything", LayerMask::kAll, coin},
        {"collect only", LayerMask::GetMask({"Collect"}), coin},
        {"pawn only", LayerMask::GetMask({"Pawn"}), pawn},
        {"pawn and build", LayerMask::GetMask({"Pawn", "Build"}), pawn},
        {"build as a bit", 1 << LayerMask::Build, wall},
        {"default only", LayerMask::GetMask({"Default"}), nullptr},
        {"unknown name", LayerMask::GetMask({"NoSuchLayer"}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast(kAlongZ, hit, Physics::kInfinity, c.mask);
        EXPECT_EQ(found, c.expected != nullptr);
        // On a miss only the return value is checked; what the hit then holds is not part of the
        // expectation.
        if (found) {
            EXPECT_EQ(hit.collider, c.expected);
        }
    }
}

TEST_F(RaycastTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    auto* near = Box("near", {0, 0, 3});
    auto* far = Box("far", {0, 0, 8});
    RaycastHit hit;

    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, far);
    near->SetEnabled(true);

    // inactive through a parent, then active again
    GameObject* room = GameObject::Create("room");
    near->transform()->SetParent(room->transform());
    room->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, far);
    room->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, near);

    // destroyed: still answers this frame, gone (and unregistered) after it
    const size_t before = Physics::colliderCount();
    // Destroying the parent takes its child collider along. The room holds just that one, hence
    // the count drops by exactly one after the frame has run.
    Destroy(room);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, near);
    RunFrames(1);
    EXPECT_EQ(Physics::colliderCount(), before - 1);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, far);

    // a collider removed on its own leaves its object hittable by nothing
    Destroy(far);
    RunFrames(1);
    EXPECT_FALSE(Physics::Raycast(kAlongZ));
    // The earlier call was given the collider, not its game object, so the object must still be
    // found by name.
    EXPECT_NE(GameObject::Find("far"), nullptr);
}

TEST_F(RaycastTest, TriggersAreHitUnlessQueriesSkipThem) {
    auto* zone = Box("zone", {0, 0, 3});
    zone->SetIsTrigger(true);
    auto* wall = Box("wall", {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, zone);
    // This setting is not put back here; the fixture's reset does that.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, wall);
}

// The origin lies inside all three shapes. Their surfaces are crossed on the way out at z = 1 for
// the ball, 1.5 for the pill and 2 for the room, all nearer than the 5.5 of the box beyond, so
// counting an exit as a hit would fail the test.
TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
    Box("room", {0, 0, 0}, Vector3(4));
    Ball("inside ball", {0, 0, 0}, 1.f);
    Pill("inside pill", {0, 0, 0}, 0.5f, 3.f, 2);
    auto* beyond = Box("beyond", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, beyond);
}

// A zero vector cannot be normalised, so the query must return false and log it, even with a box
// straight ahead on the Z axis.
TEST_F(RaycastTest, ZeroDirectionIsRefusedWithALogLine) {
    Box("box", {0, 0, 0});
    EXPECT_FALSE(Physics::Raycast(Ray{Vector3(0, 0, -5), Vector3(0)}));
    EXPECT_TRUE(LogContains("no direction"));
}

// One collider placed in the world, one ray, the expected first contact.
struct PoseCase {
    // Also used as the test's name suffix, so it must be unique in the table and contain only
    // letters, digits and underscores.
    const char* name;
    ColliderShape shape;
    Vector3 rotation;     // degrees, local
    Vector3 scale;        // local
    // Multiplies the local scale: a unit box scaled 2 along X under a parent of 3 is 6 wide, so a
    // ray from x = -10 meets it at -3, after 7.
    float parentScale;    // uniform scale of a parent
    Ray ray;
    bool hits;
    // World units along the normalised ray; not read when a miss is expected.
    float distance;
    Vector3 normal;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class RaycastPoseTest : public PhysicsTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(RaycastPoseTest, HitsTheShapeWhereItStands) {
    const PoseCase& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale(Vector3(c.parentScale));
    GameObject* go = GameObject::Create("shape", parent->transform());
    go->transform()->SetLocalEulerAngles(c.rotation);
    go->transform()->SetLocalScale(c.scale);
    switch (c.shape) {
        case ColliderShape::Box: go->AddComponent<BoxCollider>(); break;  // unit cube
        case ColliderShape::Sphere: go->AddComponent<SphereCollider>(); break;  // radius 0.5
        case ColliderShape::Capsule: {
            auto* cap = go->AddComponent<CapsuleCollider>();  // along X, 4 long, radius 0.5
            cap->SetDirection(0);
            cap->SetHeight(4.f);
            break;
        }
    }
    RaycastHit hit;
    bool found = Physics::Raycast(c.ray, hit);
    // Stops here on a mismatch, so a wrong miss does not go on to compare contact values that were
    // never set.
    ASSERT_EQ(found, c.hits);
    if (!found) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    ExpectVec(hit.normal, c.normal);
    // The expected point follows from the ray and the distance, so the table need not repeat it.
    ExpectVec(hit.point, c.ray.origin + glm::normalize(c.ray.direction) * c.distance);
}

// Half the diagonal of a unit square, which is how far a unit box turned 45 degrees about Y
// reaches along X and Z. Its outline is |x| + |z| = 0.7071, so a ray along X at z = 0.2 meets it
// at x = -0.5071, after 4.4929 from x = -5.
constexpr float kHalfDiag = 0.70710678f;
const Vector3 kOne(1.f);

INSTANTIATE_TEST_SUITE_P(
    Poses, RaycastPoseTest,
    ::testing::Values(
        PoseCase{"box_turned_45_hits_a_slanted_face", ColliderShape::Box, {0, 45, 0}, kOne, 1.f,
                 Ray{{-5, 0, 0.2f}, {1, 0, 0}}, true, 5.f - (kHalfDiag - 0.2f), {-kHalfDiag, 0, kHalfDiag}},
        PoseCase{"box_turned_45_reaches_past_its_unturned_face", ColliderShape::Box, {0, 45, 0}, kOne, 1.f,
                 Ray{{0.65f, 0, -5}, {0, 0, 1}}, true, 5.f - (kHalfDiag - 0.65f), {kHalfDiag, 0, -kHalfDiag}},
        PoseCase{"unturned_box_misses_the_same_ray", ColliderShape::Box, {0, 0, 0}, kOne, 1.f,
                 Ray{{0.65f, 0, -5}, {0, 0, 1}}, false, 0, {}},
        PoseCase{"box_stretched_along_z", ColliderShape::Box, {0, 0, 0}, {1, 1, 4}, 1.f,
                 Ray{{-5, 0, 1.8f}, {1, 0, 0}}, true, 4.5f, {-1, 0, 0}},
        PoseCase{"box_stretched_along_z_misses_past_its_end", ColliderShape::Box, {0, 0, 0}, {1, 1, 4}, 1.f,
                 Ray{{-5, 0, 2.1f}, {1, 0, 0}}, false, 0, {}},
        PoseCase{"box_scaled_by_its_parent", ColliderShape::Box, {0, 0, 0}, {2, 1, 1}, 3.f,
                 Ray{{-10, 0, 0}, {1, 0, 0}}, true, 7.f, {-1, 0, 0}},
        PoseCase{"box_turned_and_stretched_from_above", ColliderShape::Box, {0, 90, 0}, {4, 1, 1}, 1.f,
                 Ray{{0, 5, 1.9f}, {0, -1, 0}}, true, 4.5f, {0, 1, 0}},
        PoseCase{"sphere_uses_its_largest_scale", ColliderShape::Sphere, {0, 0, 0}, {1, 3, 1}, 1.f,
                 Ray{{-5, 0, 0}, {1, 0, 0}}, true, 3.5f, {-1, 0, 0}},
        PoseCase{"capsule_side", ColliderShape::Capsule, {0, 0, 0}, kOne, 1.f, Ray{{0, 5, 0}, {0, -1, 0}}, true,
                 4.5f, {0, 1, 0}},
        PoseCase{"capsule_round_cap", ColliderShape::Capsule, {0, 0, 0}, kOne, 1.f, Ray{{1.8f, 5, 0}, {0, -1, 0}},
                 true, 4.6f, {0.6f, 0.8f, 0}},
        PoseCase{"capsule_end_on", ColliderShape::Capsule, {0, 0, 0}, kOne, 1.f, Ray{{-9, 0, 0}, {1, 0, 0}}, true,
                 7.f, {-1, 0, 0}},
        PoseCase{"capsule_turned_upright", ColliderShape::Capsule, {0, 0, 90}, kOne, 1.f,
                 Ray{{0, 9, 0}, {0, -1, 0}}, true, 7.f, {0, 1, 0}},
        PoseCase{"capsule_scaled_along_its_axis", ColliderShape::Capsule, {0, 0, 0}, {2, 1, 1}, 1.f,
                 Ray{{-9, 0, 0}, {1, 0, 0}}, true, 5.f, {-1, 0, 0}}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
