// The mesh follows scene loads: floors, obstacles and agents from a scene
// file (their template fields), and a scene with no floor at all.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

// Loads scenes by name and checks that the mesh is built, replaced or dropped with them, without a
// test calling Build itself. The objects are looked up by name after a load, so the names,
// positions and field values here must match the scene files. Direct and background loads are both
// covered, then a change from a scene with a floor to one without.
class NavSceneTest : public NavTest {
protected:
    static NavMeshAgent* Nurse() {
        GameObject* go = GameObject::Find("Nurse");
        return go ? go->GetComponent<NavMeshAgent>() : nullptr;
    }
};

TEST_F(NavSceneTest, LoadingASceneBuildsItsMeshFromTheMarkedObjects) {
    // Rules out a mesh left from earlier, which would make the check after the load meaningless.
    EXPECT_FALSE(NavMesh::isBuilt());
    ASSERT_TRUE(SceneManager::LoadScene("NavWard"));
    EXPECT_TRUE(NavMesh::isBuilt());

    NavMeshAgent* nurse = Nurse();
    ASSERT_NE(nurse, nullptr);
    EXPECT_FLOAT_EQ(nurse->speed, 2.5f);
    EXPECT_FLOAT_EQ(nurse->angularSpeed, 720.f);
    EXPECT_FLOAT_EQ(nurse->acceleration, 12.f);
    EXPECT_FLOAT_EQ(nurse->stoppingDistance, 0.4f);
    EXPECT_FLOAT_EQ(nurse->radius, 0.35f);
    EXPECT_EQ(nurse->avoidanceQuality, 3);
    EXPECT_FALSE(nurse->updateRotation);

    auto* cart = GameObject::Find("Cart")->GetComponent<NavMeshObstacle>();
    EXPECT_FALSE(cart->carve());
    EXPECT_EQ(cart->size(), Vector3(1.f, 1.f, 0.6f));

    NavMeshHit hit;
    // the desk's obstacle takes its box from the desk's collider
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(6.f, 0.f, -3.f), hit, 2.f));
    // Carving is judged by how far the nearest walkable point lies from the object's centre: well
    // away for the desk, practically zero for the cart.
    EXPECT_GT(hit.distance, 0.6f);
    // the cart does not carve
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-6.f, 0.f, -3.f), hit, 2.f));
    EXPECT_LT(hit.distance, 0.01f);

    ASSERT_TRUE(nurse->SetDestination(Vector3(5.f, 0.f, 0.f)));
    EXPECT_TRUE(RunUntil([&] { return !nurse->pathPending() && !nurse->hasPath(); }, 20.0));
    // The agent may stop 0.4 short, its stopping distance from the scene, plus 0.05 of slack.
    EXPECT_LE(Flat(nurse->transform()->position(), Vector3(5.f, 0.f, 0.f)), 0.4f + 0.05f);
}

TEST_F(NavSceneTest, BackgroundLoadBuildsWhenTheSceneIsActivated) {
    auto op = SceneManager::LoadSceneAsync("NavWard");
    bool builtEarly = false;
    // At most 30 frames, so a load that never finishes fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 30 && !op->isDone(); ++i) {
        RunFrames(1);
        // Completion is tested again after the frame, because the frame that finishes the load may
        // rightly build the mesh too.
        if (!op->isDone() && NavMesh::isBuilt()) builtEarly = true;
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(builtEarly) << "half-built scene objects must not shape the mesh";
    EXPECT_TRUE(NavMesh::isBuilt());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(-5.f, 0.f, 2.f), hit, 0.1f));
}

TEST_F(NavSceneTest, SceneWithoutFloorSaysSoOnceAndKeepsRunning) {
    // Loading a scene with a floor first gives the next load a mesh to drop; without it, isBuilt
    // would be false from the start.
    ASSERT_TRUE(SceneManager::LoadScene("NavWard"));
    ASSERT_TRUE(NavMesh::isBuilt());
    ASSERT_TRUE(SceneManager::LoadScene("NavNoFloor"));
    RunFrames(1);
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_EQ(NavMesh::activeAgentCount(), 0);

    auto* porter = GameObject::Find("Porter")->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(porter->SetDestination(Vector3(3.f, 0.f, 0.f)));
    EXPECT_FALSE(porter->SetDestination(Vector3(-3.f, 0.f, 0.f)));
    RunSeconds(1.0);
    // The load and both refused destinations together may log this line once.
    EXPECT_EQ(LogCount("scene 'NavNoFloor' has no walkable floor"), 1);
    // Exact equality is meant: a refused agent must not be nudged at all, even after a second of
    // frames.
    EXPECT_EQ(porter->transform()->position(), Vector3(0.f));
}

}  // namespace
}  // namespace nav_test
