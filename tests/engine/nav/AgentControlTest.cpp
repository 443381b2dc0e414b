// Taking agents in and out of the crowd: disabling, deactivating, destroying,
// warping, stopping, moving by hand and rebuilding the mesh under them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/World.h"
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

// Gets an agent walking, interrupts it, and checks whether it drops its goal, keeps it or stays
// where it was put. Disabling, Warp and ResetPath drop the path, while stopping, a move by hand
// and a mesh rebuild keep the destination. Walking sets up the start, RunUntil with Arrived waits
// for the end, and Flat measures how far off the agent is. The steering test instead stands a ring
// of agents round another one.
class AgentControlTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        WallRoom();
    }
    // Both parts are needed: while a path is still being worked out there may be none yet, and
    // hasPath() alone would report arrival too early. An agent without a destination also counts
    // as arrived, so check the position too where the place matters.
    static bool Arrived(const NavMeshAgent* a) { return !a->pathPending() && !a->hasPath(); }
    // Starts an agent on the west side walking to `target` and lets it get going.
    NavMeshAgent* Walking(Vector3 target, Vector3 from = Vector3(-5.f, 0.f, 0.f)) {
        NavMeshAgent* a = Agent(from);
        a->speed = 2.f;
        EXPECT_TRUE(a->SetDestination(target));
        // At speed 2 this covers at most 1 unit, and the nearest target used is 4 away, so the
        // agent is still on its way.
        RunSeconds(0.5);
        EXPECT_TRUE(a->hasPath());
        return a;
    }
};

TEST_F(AgentControlTest, DisabledAgentLeavesTheCrowdAndReentersWhereItWasPut) {
    NavMeshAgent* a = Walking(Vector3(-5.f, 0.f, 4.f));
    EXPECT_EQ(NavMesh::activeAgentCount(), 1);

    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(NavMesh::activeAgentCount(), 0);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->velocity(), Vector3(0.f));
    EXPECT_FALSE(a->SetDestination(Vector3(5.f, 0.f, 0.f)));
    // placed by hand: navigation leaves it exactly there
    const Vector3 put(-2.f, 0.f, -3.f);
    a->transform()->SetPosition(put);
    RunSeconds(1.0);
    // Exact, since navigation may not touch a disabled agent. After it is enabled again, 0.01 is
    // allowed for placing it on the mesh.
    EXPECT_EQ(a->transform()->position(), put);

    a->SetEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LE(Flat(a->transform()->position(), put), 0.01f);
    ASSERT_TRUE(a->SetDestination(Vector3(5.f, 0.f, 0.f)));
    EXPECT_TRUE(RunUntil([&] { return Arrived(a); }, 20.0));
    EXPECT_LE(Flat(a->transform()->position(), Vector3(5.f, 0.f, 0.f)), 0.15f);
}

TEST_F(AgentControlTest, WarpPlacesTheAgentAndDropsItsPath) {
    NavMeshAgent* a = Walking(Vector3(5.f, 0.f, 0.f));
    const Vector3 to(-7.f, 0.f, -3.f);
    ASSERT_TRUE(a->Warp(to));
    EXPECT_LE(Flat(a->transform()->position(), to), 0.01f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    // An agent that had kept its old path could be up to 2 units away after this.
    RunSeconds(1.0);
    EXPECT_LE(Flat(a->transform()->position(), to), 0.05f);
    EXPECT_TRUE(a->isOnNavMesh());

    // off the mesh: refused, the agent stays put
    Vector3 before = a->transform()->position();
    EXPECT_FALSE(a->Warp(Vector3(40.f, 0.f, 0.f)));
    EXPECT_EQ(a->transform()->position(), before);
    EXPECT_TRUE(LogContains("cannot be warped"));
}

TEST_F(AgentControlTest, DestroyedOrDeactivatedAgentsLeaveTheCrowdMidWalk) {
    NavMeshAgent* doomed = Walking(Vector3(5.f, 0.f, 0.f));
    NavMeshAgent* hidden = Walking(Vector3(5.f, 0.f, -2.f), Vector3(-5.f, 0.f, -2.f));
    // Each Walking call runs the world for 0.5 s, so by here the first agent has walked 1.5 s, at
    // most 3 of its 10 units.
    NavMeshAgent* other = Walking(Vector3(5.f, 0.f, 2.f), Vector3(-5.f, 0.f, 2.f));
    ASSERT_EQ(NavMesh::activeAgentCount(), 3);

    Ref<GameObject> gone(doomed->gameObject());
    Destroy(doomed->gameObject());
    hidden->gameObject()->SetActive(false);
    const Vector3 hiddenAt = hidden->transform()->position();
    RunFrames(1);
    EXPECT_FALSE(gone.get());
    EXPECT_EQ(NavMesh::activeAgentCount(), 1);
    EXPECT_TRUE(RunUntil([&] { return Arrived(other); }, 20.0));
    EXPECT_EQ(hidden->transform()->position(), hiddenAt);

    // back on: it joins where it stood and can walk again
    hidden->gameObject()->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(NavMesh::activeAgentCount(), 2);
    ASSERT_TRUE(hidden->SetDestination(Vector3(-5.f, 0.f, -4.f)));
    EXPECT_TRUE(RunUntil([&] { return Arrived(hidden); }, 20.0));
}

TEST_F(AgentControlTest, MovedByHandWhileWalkingCarriesOnFromThere) {
    NavMeshAgent* a = Walking(Vector3(5.f, 0.f, 0.f));
    const Vector3 put(-8.f, 0.f, -4.f);
    a->transform()->SetPosition(put);
    RunFrames(1);
    EXPECT_LE(Flat(a->transform()->position(), put), 0.2f);
    // The new path may still be in the making after one frame, so either state will do; what
    // counts is that the goal was not dropped.
    EXPECT_TRUE(a->hasPath() || a->pathPending());
    EXPECT_TRUE(RunUntil([&] { return Arrived(a); }, 20.0));
    EXPECT_LE(Flat(a->transform()->position(), Vector3(5.f, 0.f, 0.f)), 0.15f);
}

TEST_F(AgentControlTest, StoppedAgentHoldsItsPathAndGoesOnWhenReleased) {
    NavMeshAgent* a = Walking(Vector3(-5.f, 0.f, 4.f), Vector3(-5.f, 0.f, -4.f));
    a->SetIsStopped(true);
    // A second to slow down. Only then is the place noted, so that the 0.02 below measures drift
    // and not braking.
    RunSeconds(1.0);
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
    Vector3 held = a->transform()->position();
    RunSeconds(0.5);
    EXPECT_LE(Flat(a->transform()->position(), held), 0.02f);
    EXPECT_TRUE(a->hasPath());

    a->SetIsStopped(false);
    EXPECT_TRUE(RunUntil([&] { return Arrived(a); }, 20.0));
    EXPECT_LE(Flat(a->transform()->position(), Vector3(-5.f, 0.f, 4.f)), 0.15f);
}

TEST_F(AgentControlTest, RebuildingTheMeshMidWalkKeepsTheDestination) {
    NavMeshAgent* a = Walking(Vector3(5.f, 0.f, 0.f));
    ASSERT_TRUE(NavMesh::Build());
    // Checked before any frame runs: Build itself must leave the agent on the new mesh.
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(RunUntil([&] { return Arrived(a); }, 20.0));
    EXPECT_LE(Flat(a->transform()->position(), Vector3(5.f, 0.f, 0.f)), 0.15f);
}

// In a jam a figure steers with the cheap pattern; once the others go, with its own again.
TEST_F(AgentControlTest, AnAgentAmongSixOthersSteersCheaplyUntilTheyLeave) {
    NavMeshAgent* middle = Agent(Vector3(-5.f, 0.f, 0.f), "Middle");
    middle->avoidanceQuality = 3;
    std::vector<NavMeshAgent*> ring;
    for (int i = 0; i < 7; ++i) {
        const float turn = (float)i * (360.f / 7.f) * math::Deg2Rad;
        // Seven agents on a circle of radius 1 stand 360 / 7, about 51 degrees, apart. Disabling
        // four later leaves three, which no longer count as a crowd.
        ring.push_back(Agent(Vector3(-5.f + std::cos(turn), 0.f, std::sin(turn)), "Ring"));
    }
    EXPECT_EQ(middle->steeringQuality(), 3);
    RunFrames(2);
    EXPECT_EQ(middle->steeringQuality(), NavMeshAgent::kCrowdedQuality);
    for (int i = 0; i < 4; ++i) ring[(size_t)i]->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(middle->steeringQuality(), 3);
}

TEST_F(AgentControlTest, ResetPathStopsTheWalk) {
    NavMeshAgent* a = Walking(Vector3(5.f, 0.f, 0.f));
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    RunSeconds(1.0);
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
    // Asked again after a second to show that no new path to the old target was made.
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.f);
}

}  // namespace
}  // namespace nav_test
