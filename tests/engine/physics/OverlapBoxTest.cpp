// OverlapBox: the oriented query box against boxes (a full separating-axis
// test), spheres and capsules, with layers and activity.
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using OverlapBoxTest = PhysicsTest;

bool Contains(const std::vector<Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The query is a unit cube at the origin unless the case turns it.
struct OverlapCase {
    const char* name;
    ColliderShape shape;
    Vector3 position;
    Vector3 rotation;       // of the collider, degrees
    Vector3 queryRotation;  // of the query box, degrees
    float size;             // box edge, sphere radius or capsule radius
    bool overlaps;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapShapeTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapShapeTest, AgreesWithTheGeometry) {
    const OverlapCase& c = GetParam();
    GameObject* go = Object("target", c.position);
    go->transform()->SetEulerAngles(c.rotation);
    Collider* col = nullptr;
    switch (c.shape) {
        case ColliderShape::Box: {
            auto* b = go->AddComponent<BoxCollider>();
            b->SetSize(Vector3(c.size));
            col = b;
            break;
        }
        case ColliderShape::Sphere: {
            auto* s = go->AddComponent<SphereCollider>();
            s->SetRadius(c.size);
            col = s;
            break;
        }
        case ColliderShape::Capsule: {
            auto* p = go->AddComponent<CapsuleCollider>();  // 10 long along X
            p->SetRadius(c.size);
            p->SetHeight(10.f);
            p->SetDirection(0);
            col = p;
            break;
        }
    }
    auto found = Physics::OverlapBox(Vector3(0), Vector3(0.5f), math::Euler(c.queryRotation));
    EXPECT_EQ(Contains(found, col), c.overlaps);
}

const Vector3 kNone(0.f);

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapShapeTest,
    ::testing::Values(
        OverlapCase{"box_overlapping", ColliderShape::Box, {0.9f, 0, 0}, kNone, kNone, 1.f, true},
        OverlapCase{"box_touching_face", ColliderShape::Box, {1.f, 0, 0}, kNone, kNone, 1.f, true},
        OverlapCase{"box_apart", ColliderShape::Box, {1.01f, 0, 0}, kNone, kNone, 1.f, false},
        OverlapCase{"box_inside", ColliderShape::Box, {0.1f, 0, 0}, kNone, kNone, 0.2f, true},
        // a turned box's corner reaches across the gap its unturned self leaves
        OverlapCase{"turned_box_corner_reaches", ColliderShape::Box, {1.15f, 0, 0}, {0, 45, 0}, kNone, 1.f, true},
        OverlapCase{"turned_box_corner_short", ColliderShape::Box, {1.25f, 0, 0}, {0, 45, 0}, kNone, 1.f, false},
        // the query turned 45 about Z, the box 45 about X, stacked on Y: their
        // crossing edges are the only separating axis past 1.414
        OverlapCase{"crossed_edges_apart", ColliderShape::Box, {0, 1.6f, 0}, {45, 0, 0}, {0, 0, 45}, 1.f, false},
        OverlapCase{"crossed_edges_meeting", ColliderShape::Box, {0, 1.3f, 0}, {45, 0, 0}, {0, 0, 45}, 1.f, true},
        OverlapCase{"sphere_near_face", ColliderShape::Sphere, {0, 0, 0.9f}, kNone, kNone, 0.5f, true},
        OverlapCase{"sphere_off_face", ColliderShape::Sphere, {0, 0, 1.1f}, kNone, kNone, 0.5f, false},
        // 0.707 from the corner: the bounding boxes meet, the shapes do not
        OverlapCase{"sphere_off_corner", ColliderShape::Sphere, {1, 1, 0}, kNone, kNone, 0.6f, false},
        OverlapCase{"sphere_at_corner", ColliderShape::Sphere, {1, 1, 0}, kNone, kNone, 0.75f, true},
        OverlapCase{"sphere_by_turned_query", ColliderShape::Sphere, {1.1f, 0, 0}, kNone, {0, 45, 0}, 0.5f, true},
        OverlapCase{"capsule_through_the_box", ColliderShape::Capsule, {0, 0, 0}, kNone, kNone, 0.1f, true},
        OverlapCase{"capsule_grazing_above", ColliderShape::Capsule, {0, 0.9f, 0}, kNone, kNone, 0.5f, true},
        OverlapCase{"capsule_passing_above", ColliderShape::Capsule, {0, 1.1f, 0}, kNone, kNone, 0.5f, false},
        OverlapCase{"capsule_end_cap_reaching", ColliderShape::Capsule, {5.4f, 0, 0}, kNone, kNone, 0.5f, true},
        OverlapCase{"capsule_end_cap_short", ColliderShape::Capsule, {5.6f, 0, 0}, kNone, kNone, 0.5f, false},
        OverlapCase{"capsule_diagonal_past_corner", ColliderShape::Capsule, {1.2f, 0, 1.2f}, {0, 45, 0}, kNone, 0.5f,
                    false},
        OverlapCase{"capsule_diagonal_at_corner", ColliderShape::Capsule, {0.8f, 0, 0.8f}, {0, 45, 0}, kNone, 0.5f,
                    true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(OverlapBoxTest, FiltersByLayerAndActivity) {
    auto* coin = Box("coin", {0.2f, 0, 0}, Vector3(0.3f), LayerMask::Collect);
    auto* pawn = Ball("pawn", {-0.2f, 0, 0}, 0.3f, LayerMask::Pawn);
    auto* off = Box("off", {0, 0.2f, 0}, Vector3(0.3f));
    off->SetEnabled(false);
    auto* hidden = Box("hidden", {0, -0.2f, 0}, Vector3(0.3f));
    hidden->gameObject()->SetActive(false);
    Box("far away", {10, 0, 0});

    auto all = Physics::OverlapBox(Vector3(0), Vector3(1));
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(Contains(all, coin));
    EXPECT_TRUE(Contains(all, pawn));

    auto coins = Physics::OverlapBox(Vector3(0), Vector3(1), Quaternion(1, 0, 0, 0), LayerMask::GetMask({"Collect"}));
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0], coin);
}

}  // namespace
}  // namespace physics_test
