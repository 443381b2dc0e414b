// Building the mesh from marked objects and asking it questions: nearest
// points, straight walks, paths, random points; obstacles that move or do not carve.
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

// Checks what the navigation mesh answers against distances worked out from the room's geometry.
// The shared fixture builds the walled room before a test body runs, so queries can start at once,
// while the build tests at the end begin without a floor. Tests that add a floor rebuild
// explicitly; the moving-obstacle test runs frames and lets the mesh catch up by itself. Many
// expected figures rest on the mesh staying one agent radius (0.3) inside edges and walls, so the
// floor's edge at x = 10 becomes 9.7.
class NavMeshQueryTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        // A failed build is a fatal failure during SetUp, so gtest skips the test body instead of
        // querying a missing mesh.
        WallRoom();
    }
};

struct SampleCase {
    const char* what;
    Vector3 source;
    float maxDistance;
    bool found;
    // This and the tolerance are read just for rows with found set; the misses fill them with
    // zeros.
    Vector3 expected;
    float tolerance;
};

class SamplePositionTest : public NavMeshQueryTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionTest, FindsTheNearestWalkablePoint) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.found) << c.what;
    EXPECT_EQ(hit.hit, c.found) << c.what;
    if (!c.found) return;
    EXPECT_LE(glm::distance(hit.position, c.expected), c.tolerance)
        << c.what << ": got " << hit.position.x << ", " << hit.position.y << ", " << hit.position.z;
    // The distance is measured in 3D from the source, so the point 1.2 above the floor must report
    // about 1.2, not 0.
    EXPECT_NEAR(hit.distance, glm::distance(c.source, hit.position), 1e-4f) << c.what;
}

// Both misses lie 2.3 m from the mesh (12 - 9.7 and 7 - 4.7) with 1 m allowed. The point in the
// wall sits at x = -0.05 to avoid a tie: it is 0.45 from the west side at -0.5 and 0.55 from the
// east side at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Points, SamplePositionTest,
    testing::Values(SampleCase{"on the floor", Vector3(-5.f, 0.f, 2.f), 0.5f, true, Vector3(-5.f, 0.f, 2.f), 0.01f},
                    // the wall is 0.4 thick: the nearest walkable point is a radius off its face
                    SampleCase{"inside the wall", Vector3(-0.05f, 0.f, 0.f), 1.f, true, Vector3(-0.5f, 0.f, 0.f), 0.1f},
                    SampleCase{"above the floor", Vector3(4.f, 1.2f, 1.f), 1.5f, true, Vector3(4.f, 0.f, 1.f), 0.01f},
                    SampleCase{"past the floor's edge", Vector3(12.f, 0.f, 0.f), 1.f, false, Vector3(0.f), 0.f},
                    SampleCase{"too far for the distance", Vector3(-5.f, 0.f, 7.f), 1.f, false, Vector3(0.f), 0.f}));

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallAndRunsFreeInTheOpen) {
    NavMeshHit hit;
    // Raycast returns true when something blocks the walk, not when the way is free. From x = -5
    // to the mesh edge at -0.5 gives the 4.5 m checked below.
    EXPECT_TRUE(NavMesh::Raycast(Vector3(-5.f, 0.f, 0.f), Vector3(5.f, 0.f, 0.f), hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -0.5f, 0.1f);
    EXPECT_NEAR(hit.position.z, 0.f, 0.01f);
    EXPECT_NEAR(hit.distance, 4.5f, 0.1f);
    EXPECT_LT(hit.normal.x, -0.9f);  // the wall faces the caster

    // The same hit is reused on purpose: a free walk has to clear the flag the blocked one left
    // set.
    EXPECT_FALSE(NavMesh::Raycast(Vector3(-5.f, 0.f, 0.f), Vector3(-5.f, 0.f, 4.f), hit));
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshQueryTest, PathsGoRoundTheWallOrEndShortOfAnIsland) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5.f, 0.f, 0.f), Vector3(5.f, 0.f, 0.f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, end and at least one turn: a path of two corners would be a straight line through the
    // wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LE(Flat(path.corners.front(), Vector3(-5.f, 0.f, 0.f)), 0.01f);
    EXPECT_LE(Flat(path.corners.back(), Vector3(5.f, 0.f, 0.f)), 0.01f);
    // Turning near (-0.5, 3.3) and (0.5, 3.3) gives about 5.6 + 1 + 5.6 = 12.2 m; the tolerance
    // covers the mesh's rounding.
    EXPECT_NEAR(path.Length(), 12.3f, 0.4f);
    for (auto& c : path.corners)
        EXPECT_FALSE(std::fabs(c.x) < 0.2f && c.z < 3.f) << "corner inside the wall at " << c.x << ", " << c.z;

    // The island spans x 14 to 18, leaving a 4 m gap after the room's edge at 10. Its goal is on
    // the mesh, so the query succeeds but the path is partial and stops at 9.7.
    Floor(Vector3(16.f, 0.f, 0.f), Vector2(4.f, 4.f), "Island");
    ASSERT_TRUE(NavMesh::Build());
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5.f, 0.f, 0.f), Vector3(16.f, 0.f, 0.f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners.back().x, 9.7f, 0.2f);

    // x = 40 is 22 m past the island, so no mesh lies near the goal. That is a refusal, unlike the
    // partial path above, and the old status must be overwritten.
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(-5.f, 0.f, 0.f), Vector3(40.f, 0.f, 0.f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshQueryTest, RandomPointsLieOnTheWalkableFloor) {
    int nearWall = 0;
    for (int i = 0; i < 300; ++i) {
        Vector3 p;
        ASSERT_TRUE(NavMesh::FindRandomPoint(p));
        // a radius in from the edges, less a cell of rounding
        EXPECT_LE(std::fabs(p.x), 10.f - 0.15f);
        EXPECT_LE(std::fabs(p.z), 5.f - 0.15f);
        EXPECT_NEAR(p.y, 0.f, 0.05f);
        EXPECT_FALSE(std::fabs(p.x) < 0.2f + 0.15f && p.z < 3.f) << p.x << ", " << p.z;
        // Adds 1 for a point within 2 m of the wall's centre line, since the bool converts to 0 or
        // 1.
        nearWall += std::fabs(p.x) < 2.f;
    }
    EXPECT_GT(nearWall, 0);  // spread over the room, not stuck in one polygon
    Vector3 center(-5.f, 0.f, 0.f), p;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(NavMesh::FindRandomPointAround(center, 2.f, p));
        EXPECT_LE(Flat(p, center), 2.f + 1e-3f);
    }
}

TEST_F(NavMeshQueryTest, MovingACarvingObstacleReshapesTheMeshAtTheNextStep) {
    // The desk covers z -3.5 to -2.5; with the radius the hole reaches 0.8 m from its centre in z
    // and 1.3 m in x. The nearest walkable point is therefore about 0.8 m away, above the 0.5
    // checked.
    NavMeshObstacle* desk = Block(Vector3(-6.f, 0.4f, -3.f), Vector3(2.f, 0.8f, 1.f), true, "Desk");
    RunFrames(1);  // a new obstacle marks the mesh for rebuilding
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-6.f, 0.f, -3.f), hit, 2.f));
    EXPECT_GT(hit.distance, 0.5f);

    desk->transform()->SetPosition(Vector3(-6.f, 0.4f, 3.f));
    RunFrames(1);
    // The old spot must heal as well as the new one open up; checking one alone would miss a mesh
    // that keeps stale holes.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-6.f, 0.f, -3.f), hit, 2.f));
    EXPECT_LT(hit.distance, 0.01f);
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-6.f, 0.f, 3.f), hit, 2.f));
    EXPECT_GT(hit.distance, 0.5f);

    Destroy(desk->gameObject());
    RunFrames(2);
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-6.f, 0.f, 3.f), hit, 2.f));
    EXPECT_LT(hit.distance, 0.01f);
}

TEST_F(NavMeshQueryTest, AgentsSteerRoundANonCarvingObstacle) {
    NavMeshObstacle* cart = Block(Vector3(-5.f, 0.5f, 0.f), Vector3(1.f, 1.f, 1.f), false, "Cart");
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(cart->transform()->position(), hit, 1.f));
    // Compared flat because the cart's centre is 0.5 above the floor, which a 3D distance would
    // count.
    EXPECT_LT(Flat(hit.position, cart->transform()->position()), 0.01f);  // not cut out of the mesh

    // Starting at z = 0.1 keeps the agent from meeting the cart exactly head on; the straight line
    // would still pass 0.05 m from its centre, so it has to steer.
    NavMeshAgent* a = Agent(Vector3(-8.f, 0.f, 0.1f));
    a->speed = 1.5f;
    ASSERT_TRUE(a->SetDestination(Vector3(-2.f, 0.f, 0.f)));
    float closest = 100.f;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs after each frame, so it also records the closest approach along
            // the whole walk.
            closest = std::min(closest, Flat(a->transform()->position(), cart->transform()->position()));
            return !a->pathPending() && !a->hasPath();
        },
        20.0));
    // the cart's disc (0.71) plus the agent (0.3), less what the push-apart lets overlap
    EXPECT_GT(closest, 0.7f);
    EXPECT_LE(Flat(a->transform()->position(), Vector3(-2.f, 0.f, 0.f)), 0.15f);
}

TEST_F(NavMeshQueryTest, FloorTakesItsBoxFromAMeshFilter) {
    GameObject* plane = GameObject::Create("Yard");
    plane->transform()->SetPosition(Vector3(0.f, 0.f, 30.f));
    // The scaled plane covers z 27.5 to 32.5, walkable to 32.2. So z = 32 is found and z = 34 is
    // not; if the scale were ignored, the mesh would reach 34.7 and the second query would
    // succeed.
    plane->transform()->SetLocalScale(Vector3(1.f, 1.f, 0.5f));  // the 10 x 10 plane made 10 x 5
    plane->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Plane));
    plane->AddComponent<NavMeshSurface>();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(4.f, 0.f, 32.f), hit, 0.2f));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(4.f, 0.f, 34.f), hit, 0.5f));
}

class NavMeshBuildTest : public NavTest {};

// Derives from the plain fixture, as a ready-made room would give the first builds a floor. The
// second failed build must not log again.
TEST_F(NavMeshBuildTest, NothingWalkableFailsWithOneLogLineAndQueriesSayNo) {
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_EQ(LogCount("has no walkable floor"), 1);
    NavMeshHit hit;
    Vector3 p;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.f), hit, 5.f));
    EXPECT_FALSE(NavMesh::FindRandomPoint(p));

    // a floor entirely under a table is no floor either
    Floor(Vector3(0.f), Vector2(2.f, 2.f));
    // The table covers 3 x 3 m from the ground to 0.8, hiding the whole 2 x 2 floor. A floor
    // exists this time, so a different message is expected from the one for no floor.
    Block(Vector3(0.f, 0.4f, 0.f), Vector3(3.f, 0.8f, 3.f));
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_EQ(LogCount("nothing walkable is left"), 1);
    NavMeshAgent* a = Agent(Vector3(0.f));
    EXPECT_FALSE(a->SetDestination(Vector3(0.5f, 0.f, 0.f)));
    RunFrames(3);  // and the frame loop carries on
}

}  // namespace
}  // namespace nav_test
