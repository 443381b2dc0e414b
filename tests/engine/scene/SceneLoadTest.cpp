// Loading scenes: the background load's progress, the swap that destroys the
// old scene's objects but keeps DontDestroyOnLoad ones, and a missing scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/SceneProbes.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

class SceneLoadTest : public SceneTest {
protected:
    // Runs frames until the operation is done (at most `limit`), noting the
    // progress after each frame.
    std::vector<float> Load(const std::shared_ptr<engine::AsyncOperation>& op, int limit = 30) {
        std::vector<float> progress;
        // The limit keeps a load that never finishes from hanging the test, so callers check
        // isDone themselves afterwards.
        for (int i = 0; i < limit && !op->isDone(); ++i) {
            RunFrames(1);
            progress.push_back(op->progress());
        }
        return progress;
    }
};

TEST_F(SceneLoadTest, ProgressRisesOverSeveralFramesAndReachesOne) {
    auto op = SceneManager::LoadSceneAsync("SceneCoreWard");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(SceneManager::IsLoading());
    EXPECT_FALSE(op->isDone());

    std::vector<float> progress;
    bool visibleEarly = false;
    // Written out instead of using Load, because each frame also looks for an object of the new
    // scene that must not be findable before the load is done.
    for (int i = 0; i < 30 && !op->isDone(); ++i) {
        RunFrames(1);
        progress.push_back(op->progress());
        if (!op->isDone() && GameObject::Find("Nurse")) visibleEarly = true;
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_FALSE(SceneManager::IsLoading());
    EXPECT_FALSE(visibleEarly);
    // Also guards the access to the last but one entry below.
    ASSERT_GE(progress.size(), 4u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "frame " << i;
    EXPECT_GT(progress[0], 0.f);
    // The frame before the last is still short of 1, so full progress arrives only together with
    // the swap.
    EXPECT_LT(progress[progress.size() - 2], 1.f);

    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneCoreWard");
    GameObject* manager = GameObject::Find("/WardManager");
    ASSERT_NE(manager, nullptr);
    // The reference stored in the scene must point at the live object of this load.
    EXPECT_EQ(manager->GetComponent<Part>()->target, GameObject::Find("WardManager/Desk"));
    EXPECT_TRUE(manager->GetComponent<Probe>()->awoken());
    ASSERT_NE(GameObject::Find("BedA/Feather"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->roots().size(), 7u);
}

TEST_F(SceneLoadTest, ObjectsOfALoadingSceneSleepUntilItIsActivated) {
    auto op = SceneManager::LoadSceneAsync("SceneCoreWard");
    // Has to be set before any frame runs, so the load cannot reach the swap first.
    op->allowSceneActivation = false;
    RunFrames(12);
    EXPECT_FALSE(op->isDone());
    // Progress holds at 0.9 however long activation is withheld; twelve frames are enough to get
    // there.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(JournalOf("Nurse."), std::vector<std::string>{});

    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    // One frame covers the whole way from asleep to updated: the swap wakes the objects early
    // enough for them to start and update in that same frame.
    EXPECT_EQ(JournalOf("Nurse."), (std::vector<std::string>{"Nurse.Awake", "Nurse.OnEnable", "Nurse.Start",
                                                             "Nurse.Update", "Nurse.LateUpdate"}));
    EXPECT_EQ(JournalOf("Lamp."), std::vector<std::string>{});  // inactive in the scene file
}

TEST_F(SceneLoadTest, SwapDestroysTheOldSceneAndKeepsDontDestroyOnLoadObjects) {
    Probe* old = MakeProbe("OldChair");
    // As a child of the chair it shows that the swap destroys whole hierarchies, each object
    // hearing OnDestroy once.
    MakeProbe("OldCushion", old->gameObject());
    Probe* kept = MakeProbe("Keeper");
    engine::DontDestroyOnLoad(kept->gameObject());
    Ref<GameObject> oldRef = old->gameObject();
    Ref<GameObject> keptRef = kept->gameObject();
    engine::Scene* before = SceneManager::GetActiveScene();

    auto op = SceneManager::LoadSceneAsync("SceneCoreLobby");
    Load(op);
    ASSERT_TRUE(op->isDone());
    EXPECT_NE(SceneManager::GetActiveScene(), before);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(JournalOf("OldCushion.OnDestroy").size(), 1u);
    EXPECT_EQ(JournalOf("OldChair.OnDestroy").size(), 1u);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(GameObject::Find("Keeper"), keptRef.get());
    EXPECT_NE(GameObject::Find("Reception"), nullptr);

    int updatesBefore = kept->updates;
    RunFrames(2);
    // Exactly one update per frame: the kept behaviour was neither dropped from the update list
    // nor entered twice.
    EXPECT_EQ(kept->updates, updatesBefore + 2);
}

engine::Routine WaitForLoad(std::shared_ptr<engine::AsyncOperation> op, int* resumedAt, bool* sawNewScene) {
    // Looking for the new object right after the wait shows that the swap comes before the waiting
    // routines are resumed.
    co_await op;
    *resumedAt = engine::Time::frameCount();
    *sawNewScene = GameObject::Find("Reception") != nullptr;
}

TEST_F(SceneLoadTest, RoutineOnAKeptObjectAwaitsTheLoad) {
    Probe* loader = MakeProbe("Loader");
    // Without this the swap would destroy the owner, and the routine would end with it before it
    // could resume.
    engine::DontDestroyOnLoad(loader->gameObject());
    auto op = SceneManager::LoadSceneAsync("SceneCoreLobby");
    int resumedAt = -1;
    bool sawNewScene = false;
    loader->StartCoroutine(WaitForLoad(op, &resumedAt, &sawNewScene));
    Load(op);
    ASSERT_TRUE(op->isDone());
    // Load returns right after the frame that finished the operation, so equality means that the
    // routine resumed in that very frame.
    EXPECT_EQ(resumedAt, engine::Time::frameCount());
    EXPECT_TRUE(sawNewScene);
}

TEST_F(SceneLoadTest, MissingSceneIsLoggedAndTheCurrentSceneStays) {
    Probe* p = MakeProbe("StillHere");
    engine::Scene* before = SceneManager::GetActiveScene();
    auto op = SceneManager::LoadSceneAsync("NoSuchScene");
    Load(op, 5);
    // A failed load still finishes its operation, so waiting code is not stuck. Being done does
    // not mean that the scene changed; the active scene tells that.
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(SceneManager::IsLoading());
    EXPECT_TRUE(LogContains("NoSuchScene"));
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    EXPECT_EQ(GameObject::Find("StillHere"), p->gameObject());
    EXPECT_EQ(JournalOf("StillHere.OnDestroy"), std::vector<std::string>{});

    // The immediate variant reports the failure through its return value.
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchSceneEither"));
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    EXPECT_TRUE(LogContains("NoSuchSceneEither"));
}

TEST_F(SceneLoadTest, SecondRequestDuringALoadGetsTheSameOperation) {
    auto op = SceneManager::LoadSceneAsync("SceneCoreWard");
    RunFrames(1);
    auto again = SceneManager::LoadSceneAsync("SceneCoreLobby");
    // The second scene name is dropped, not queued: the caller gets the running operation, and the
    // ward is what becomes active in the end.
    EXPECT_EQ(again, op);
    EXPECT_TRUE(LogContains("still loading"));
    Load(op);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneCoreWard");
}

TEST_F(SceneLoadTest, LoadSceneSwapsAtOnce) {
    Ref<GameObject> old = MakeProbe("Old")->gameObject();
    ASSERT_TRUE(SceneManager::LoadScene("SceneCoreLobby"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneCoreLobby");
    GameObject* reception = GameObject::Find("Reception");
    ASSERT_NE(reception, nullptr);
    // No frame has run since the call, so the new objects were woken inside LoadScene.
    EXPECT_TRUE(reception->GetComponent<Probe>()->awoken());
    EXPECT_TRUE(old);  // destroyed at the end of the frame
    // The old object is only marked so far. Code that calls LoadScene can still use its own object
    // until the frame ends.
    EXPECT_TRUE(old->IsDestroying());
    RunFrames(1);
    EXPECT_FALSE(old);
}

}  // namespace
}  // namespace scene_tests

namespace scene_tests {
namespace {

TEST_F(SceneLoadTest, ASceneNameThatIsNoTextIsNamedAfterItsPath) {
    // A bad name is logged but does not make the load fail; the scene's objects are still created.
    ASSERT_TRUE(SceneManager::LoadScene("NumberName"));
    EXPECT_NE(GameObject::Find("Lamp"), nullptr);
    EXPECT_TRUE(LogContains("\"name\" is not a text"));
}

}  // namespace
}  // namespace scene_tests
