// Agents walking on the mesh: around a wall, to targets that cannot be
// reached, and a crowd of 200 crossing a room.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/World.h"
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

class AgentWalkTest : public NavTest {};

TEST_F(AgentWalkTest, WalksAroundTheWallAndStopsWithinTheStoppingDistance) {
    WallRoom();
    NavMeshAgent* a = Agent(Vector3(-5.f, 0.f, 0.f));
    a->speed = 2.f;
    a->stoppingDistance = 0.5f;
    const Vector3 target(5.f, 0.f, 0.f);
    ASSERT_TRUE(a->SetDestination(target));
    EXPECT_TRUE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));

    RunFrames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // round the wall's end (z = 3): about 12 m against 10 m straight
    EXPECT_GT(a->remainingDistance(), 11.5f);
    EXPECT_NEAR(Flat(a->pathEndPosition(), target), 0.f, 0.05f);

    Transform* t = a->transform();
    bool crossedWall = false, facedAway = false;
    bool arrived = RunUntil(
        [&] {
            Vector3 p = t->position();
            // the wall's footprint plus half the agent radius (corners are cut a little)
            if (std::fabs(p.x) < 0.2f + 0.15f && p.z < 3.f + 0.15f) crossedWall = true;
            Vector3 v = a->velocity();
            if (glm::length(Vector2(v.x, v.z)) > 1.5f && glm::dot(glm::normalize(Vector2(v.x, v.z)),
                                                                    Vector2(t->forward().x, t->forward().z)) < 0.5f)
                facedAway = true;
            return !a->pathPending() && !a->hasPath();
        },
        30.0);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_FALSE(facedAway) << "the figure should face where it walks";
    EXPECT_LE(Flat(t->position(), target), 0.5f + 0.02f);
    EXPECT_LE(a->remainingDistance(), 0.5f + 0.02f);
    EXPECT_NEAR(t->position().y, 0.f, 0.05f);
    RunSeconds(1.0);  // comes to rest rather than creeping on
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
}

// Destinations the agent cannot stand on: the path ends at the nearest point
// it can reach, and it walks there.
struct UnreachableCase {
    const char* what;
    Vector3 target;
    Vector3 expectedEnd;
    float tolerance;
    bool partial;
};

class UnreachableTargetTest : public NavTest, public testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableTargetTest, PathEndsAtTheNearestReachablePoint) {
    const UnreachableCase& c = GetParam();
    Floor(Vector3(0.f), Vector2(20.f, 10.f));
    Floor(Vector3(16.f, 0.f, 0.f), Vector2(4.f, 4.f), "Island");  // 4 m of nothing between
    Block(Vector3(5.f, 1.f, 0.f), Vector3(4.f, 2.f, 6.f));         // x 3..7, z -3..3
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* a = Agent(Vector3(-5.f, 0.f, 0.f));
    a->speed = 3.f;
    ASSERT_TRUE(a->SetDestination(c.target)) << c.what;
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && !a->hasPath(); }, 30.0)) << c.what;
    EXPECT_LE(Flat(a->pathEndPosition(), c.expectedEnd), c.tolerance)
        << c.what << ": ended at " << a->pathEndPosition().x << ", " << a->pathEndPosition().z;
    EXPECT_LE(Flat(a->transform()->position(), a->pathEndPosition()), 0.1f) << c.what;
    EXPECT_EQ(a->pathStatus() == NavMeshPathStatus::PathPartial, c.partial) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnreachableTargetTest,
    testing::Values(
        // the block's west face (x = 3) less the agent radius is nearer than its north face
        UnreachableCase{"inside an obstacle", Vector3(5.f, 0.f, 0.5f), Vector3(2.7f, 0.f, 0.5f), 0.2f, false},
        UnreachableCase{"beyond the floor's edge", Vector3(-5.f, 0.f, 7.f), Vector3(-5.f, 0.f, 4.7f), 0.2f, false},
        // the island has mesh but no way to it: the walk ends at the near shore
        UnreachableCase{"on an island", Vector3(16.f, 0.f, 0.f), Vector3(9.7f, 0.f, 0.f), 1.f, true}));

TEST_F(AgentWalkTest, DestinationFarFromTheMeshIsRefusedAndLoggedOnce) {
    WallRoom();
    NavMeshAgent* a = Agent(Vector3(-5.f, 0.f, 0.f));
    EXPECT_FALSE(a->SetDestination(Vector3(50.f, 0.f, 50.f)));
    EXPECT_FALSE(a->SetDestination(Vector3(-50.f, 0.f, 0.f)));
    EXPECT_FALSE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(LogCount("is not near the navigation mesh"), 1);
    RunFrames(5);
    EXPECT_NEAR(Flat(a->transform()->position(), Vector3(-5.f, 0.f, 0.f)), 0.f, 0.01f);
    // a good destination afterwards still works
    EXPECT_TRUE(a->SetDestination(Vector3(-5.f, 0.f, 3.f)));
}

TEST_F(AgentWalkTest, TwoHundredAgentsCrossARoomAndAllArrive) {
    Floor(Vector3(0.f), Vector2(40.f, 30.f));
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 10; ++col) {
            Vector3 start(-17.f + col, 0.f, -11.4f + row * 1.2f);
            agents.push_back(Agent(start));
            // a looser block on the far side; the front runners go furthest,
            // so nobody has to pass through those already standing there
            targets.push_back(Vector3(4.f + col * 1.5f, 0.f, -13.3f + row * 1.4f));
        }
    ASSERT_TRUE(NavMesh::Build());
    for (size_t i = 0; i < agents.size(); ++i) {
        agents[i]->stoppingDistance = 0.2f;
        ASSERT_TRUE(agents[i]->SetDestination(targets[i]));
    }
    auto arrived = [&] {
        for (auto* a : agents)
            if (a->pathPending() || a->hasPath()) return false;
        return true;
    };
    EXPECT_TRUE(RunUntil(arrived, 90.0));
    int far = 0;
    for (size_t i = 0; i < agents.size(); ++i) far += Flat(agents[i]->transform()->position(), targets[i]) > 0.5f;
    EXPECT_EQ(far, 0);
    EXPECT_EQ(NavMesh::activeAgentCount(), 200);
}

TEST_F(AgentWalkTest, CrowdGrowsWhenFullAndWalkersKeepTheirWay) {
    Floor(Vector3(0.f), Vector2(60.f, 60.f));
    ASSERT_TRUE(NavMesh::Build());
    const int before = NavMesh::crowdCapacity();
    NavMeshAgent* walker = Agent(Vector3(-25.f, 0.f, -25.f));
    ASSERT_TRUE(walker->SetDestination(Vector3(-25.f, 0.f, -15.f)));
    RunFrames(3);
    ASSERT_TRUE(walker->hasPath());
    std::vector<NavMeshAgent*> more;
    for (int i = 0; i < before + 10; ++i) more.push_back(Agent(Vector3(-20.f + (i % 40), 0.f, -10.f + (i / 40))));
    RunFrames(1);
    EXPECT_GT(NavMesh::crowdCapacity(), before);
    EXPECT_EQ(NavMesh::activeAgentCount(), before + 11);
    EXPECT_TRUE(walker->hasPath() || walker->pathPending());
    EXPECT_TRUE(RunUntil([&] { return !walker->hasPath() && !walker->pathPending(); }, 20.0));
    EXPECT_LE(Flat(walker->transform()->position(), Vector3(-25.f, 0.f, -15.f)), 0.1f);
}

}  // namespace
}  // namespace nav_test
