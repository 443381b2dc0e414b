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
    // the way round the wall's end is much longer than the 10 m straight line
    EXPECT_GT(a->remainingDistance(), 14.f);
    EXPECT_NEAR(Flat(a->pathEndPosition(), target), 0.f, 0.05f);

    Transform* t = a->transform();
    bool crossedWall = false, facedAway = false;
    bool arrived = RunUntil(
        [&] {
            Vector3 p = t->position();
            // the wall's footprint grown by the agent radius, except at the gap (z > 3)
            if (std::fabs(p.x) < 0.2f + 0.25f && p.z < 3.f + 0.25f) crossedWall = true;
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

}  // namespace
}  // namespace nav_test
