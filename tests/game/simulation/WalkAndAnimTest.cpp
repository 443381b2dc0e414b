// The two parts every walking figure has: the animation state it shows and
// its walks on the navigation mesh.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshObstacle.h"
#include "game/simulation/AnimStateController.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

using game::AnimState;
using game::AnimStateController;

class WalkAndAnim : public FlowWorld {
protected:
    // A figure from the patient model with the two parts and nothing else.
    engine::GameObject* Figure(Vector3 at) {
        auto t = engine::Resources::Load<engine::Template>("Model/Patient");
        engine::GameObject* go = engine::Instantiate(t, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        go->AddComponent<AnimStateController>();
        go->AddComponent<game::AIMove>();
        return go;
    }
    // Walks given up and placed on their point, as logged since line `from`.
    int PlacedSince(size_t from) const {
        int n = 0;
        for (size_t k = from; k < logLines().size(); ++k) n += logLines()[k].find("walk: ") != std::string::npos;
        return n;
    }
};

TEST_F(WalkAndAnim, AStateChangeSetsTheTriggerDiseaseStyleAndState) {
    engine::GameObject* go = Figure(Vector3(0.f));
    auto* animator = go->GetComponent<engine::Animator>();
    go->GetComponent<AnimStateController>()->SetAnimState(AnimState::Tang, 3, 1015);
    EXPECT_TRUE(animator->GetBool("ChangeState"));
    EXPECT_EQ(animator->GetInteger("DiseaseID"), 1015);
    EXPECT_EQ(animator->GetInteger("Style"), 3);
    EXPECT_EQ(animator->GetInteger("CurrState"), static_cast<int>(AnimState::Tang));

    // A figure without an animator just has nothing to show.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<AnimStateController>()->SetAnimState(AnimState::Move, 1, -1);
}

TEST_F(WalkAndAnim, ATimedActionEndsInWaitingAndMayChainTheNextOne) {
    engine::GameObject* go = Figure(Vector3(0.f));
    auto* anim = go->GetComponent<AnimStateController>();
    int ends = 0;
    anim->PlayAnimSomeTime(AnimState::Cure, 1, 1.f, [&] {
        ++ends;
        anim->PlayAnimSomeTime(AnimState::Action, 1, 1.f, [&] { ++ends; });
    });
    EXPECT_EQ(AnimOf(go), static_cast<int>(AnimState::Cure));
    ASSERT_TRUE(RunUntil([&] { return ends == 1; }, 1.5));
    EXPECT_TRUE(anim->beginAction) << "the chained action keeps playing";
    EXPECT_EQ(AnimOf(go), static_cast<int>(AnimState::Action));
    ASSERT_TRUE(RunUntil([&] { return ends == 2; }, 1.5));
    EXPECT_FALSE(anim->beginAction);
    EXPECT_EQ(AnimOf(go), static_cast<int>(AnimState::Wait));
    RunSeconds(2.0);
    EXPECT_EQ(ends, 2);
}

TEST_F(WalkAndAnim, AWalkShowsTheDiseaseGaitThenWaitsAndRunsItsCallbackOnce) {
    StartHospital();
    engine::GameObject* go = actors->CreateClientByDiseaseID(kDeskOnly, Vector3(0.f, 0.f, 6.f),
                                                             engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    auto* move = go->GetComponent<game::AIMove>();
    auto* animator = go->GetComponent<engine::Animator>();
    int arrivals = 0;
    ASSERT_TRUE(move->AIMoveTo(Vector3(4.f, 0.f, 6.f), [&] { ++arrivals; }));
    EXPECT_EQ(animator->GetInteger("CurrState"), static_cast<int>(AnimState::Move));
    EXPECT_EQ(animator->GetInteger("DiseaseID"), kDeskOnly);
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 10.0));
    EXPECT_TRUE(Near(go->transform()->position(), Vector3(4.f, 0.f, 6.f), move->finishDistance));
    EXPECT_EQ(animator->GetInteger("CurrState"), static_cast<int>(AnimState::Wait));
    EXPECT_EQ(animator->GetInteger("DiseaseID"), -1);
    RunSeconds(1.0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(WalkAndAnim, AFigureThatCannotGetCloserIsPlacedOnItsPointAndArrivesOnlyThere) {
    // The crowd can hold a walker off its point or wedge it for good; here
    // the figure simply cannot move (speed 0), which is the same to the walk.
    struct Case {
        const char* name;
        float away;
        double notBefore, by;  // game seconds: no arrival before, arrived by
        int logLines;
    };
    const float stuck = game::AIMove::kStuckTime;
    // The walk looks at its progress a few times a second, and each stage
    // (the first path, the new one) counts from its first look.
    const float late = 6 * game::AIMove::kLookEvery;
    const Case cases[] = {
        {"half a metre short: held off, it takes the last step", 0.5f, 0.5 * game::AIMove::kHeldOffTime,
         game::AIMove::kHeldOffTime + late, 0},
        {"two metres short: a new path, then it is placed, and says so", 2.f, 1.5 * stuck, 2 * stuck + late, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Figure(Vector3(4.f, 0.f, 6.f));
        auto* move = go->GetComponent<game::AIMove>();
        move->SetSpeed(0.f);
        const Vector3 point(4.f + c.away, 0.f, 6.f);
        const size_t linesBefore = logLines().size();
        int arrivals = 0;
        ASSERT_TRUE(move->AIMoveTo(point, [&] { ++arrivals; }));
        RunSeconds(c.notBefore);
        EXPECT_EQ(arrivals, 0) << "nothing arrives " << c.away << " m from its point";
        ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, c.by - c.notBefore));
        EXPECT_TRUE(Near(go->transform()->position(), point, move->finishDistance));
        EXPECT_FALSE(move->beginMoving);
        RunSeconds(1.0);
        EXPECT_EQ(arrivals, 1);
        EXPECT_EQ(PlacedSince(linesBefore), c.logLines);
        engine::Destroy(go);
        RunFrames(1);
    }
}

TEST_F(WalkAndAnim, AFigureHeldOffItsPointWithinOneStepTakesThatStep) {
    // A fixed disc on the point (a cart) keeps the walker about a metre off:
    // more than a step at the game's own pace, less than one step of a fast
    // walker in a long (stalled) frame. A fast clock takes the game's own
    // steps, so it ends the walk as the game's pace does.
    struct Case {
        const char* name;
        double clock;
        double frameStep;
        float walkerSpeed;
        int logLines;
    };
    const Case cases[] = {
        {"at the game's pace: a failed walk, placed and logged", 1.0, kStep, 2.f, 1},
        {"fast-forwarded: the game's own steps, the same failed walk", 20.0, kStep, 2.f, 1},
        {"a long frame: the last step of the walk", 1.0, engine::Time::kMaxDelta, 6.f, 0},
    };
    engine::GameObject* cart = engine::GameObject::Create("Cart");
    const Vector3 point(4.f, 0.f, 6.f);
    cart->transform()->SetPosition(point + Vector3(0.f, 0.5f, 0.f));
    auto* disc = cart->AddComponent<engine::NavMeshObstacle>();
    disc->SetBox(Vector3(0.f), Vector3(1.2f, 1.f, 1.2f));
    disc->SetCarve(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.clock);
        engine::GameObject* go = Figure(Vector3(-4.f, 0.f, 6.f));
        auto* move = go->GetComponent<game::AIMove>();
        move->SetSpeed(c.walkerSpeed);
        const size_t linesBefore = logLines().size();
        int arrivals = 0;
        ASSERT_TRUE(move->AIMoveTo(point, [&] { ++arrivals; }));
        const double until = engine::Time::timeAsDouble() + 30.0;
        while (arrivals == 0 && engine::Time::timeAsDouble() < until) app->RunFrame(c.frameStep);
        ASSERT_GT(arrivals, 0);
        EXPECT_TRUE(Near(go->transform()->position(), point, move->finishDistance));
        EXPECT_EQ(PlacedSince(linesBefore), c.logLines);
        engine::Destroy(go);
        RunFrames(1);
    }
    engine::Time::SetTimeScale(1.0);
}

TEST_F(WalkAndAnim, AWalkThatStartsByHeadingAwayFromItsPointStillEndsThere) {
    // A wall across the floor with the way round it at its far end: the
    // first ten seconds of the walk lead away from the point, as when a
    // figure leaves a room by a door behind it.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(-4.f, 0.5f, 0.f));
    wall->AddComponent<engine::NavMeshObstacle>()->SetBox(Vector3(0.f), Vector3(32.f, 1.f, 0.4f));
    ASSERT_TRUE(engine::NavMesh::Build());
    engine::GameObject* go = Figure(Vector3(0.f, 0.f, 1.5f));
    auto* move = go->GetComponent<game::AIMove>();
    move->SetSpeed(2.f);
    const Vector3 point(0.f, 0.f, -1.5f);
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(go->transform()->position(), point, path));
    ASSERT_GT(path.Length(), 20.f) << "the way is round the wall's end";
    const size_t linesBefore = logLines().size();
    int arrivals = 0;
    ASSERT_TRUE(move->AIMoveTo(point, [&] { ++arrivals; }));
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 40.0));
    EXPECT_TRUE(Near(go->transform()->position(), point, move->finishDistance));
    EXPECT_EQ(PlacedSince(linesBefore), 0) << "walked, not placed";
}

TEST_F(WalkAndAnim, AnAgentThatStopsShortOfItsPointArrivesAtItsStoppingDistance) {
    engine::GameObject* go = Figure(Vector3(0.f, 0.f, 6.f));
    auto* move = go->GetComponent<game::AIMove>();
    auto* agent = go->GetComponent<engine::NavMeshAgent>();
    agent->stoppingDistance = 1.f;
    const Vector3 point(6.f, 0.f, 6.f);
    int arrivals = 0;
    ASSERT_TRUE(move->AIMoveTo(point, [&] { ++arrivals; }));
    // five metres of walking, and a second to spare: not held up as stuck
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 5.f / agent->speed + 1.0));
    EXPECT_TRUE(Near(go->transform()->position(), point, 1.f));
    EXPECT_FALSE(Near(go->transform()->position(), point, 0.5f)) << "it need not walk on to the point itself";
    EXPECT_EQ(PlacedSince(0), 0);
}

TEST_F(WalkAndAnim, AWalkThatLostItsPathIsGivenANewOneAndWalksOn) {
    engine::GameObject* go = Figure(Vector3(-8.f, 0.f, 6.f));
    auto* move = go->GetComponent<game::AIMove>();
    move->SetSpeed(2.f);
    const Vector3 point(8.f, 0.f, 6.f);
    const size_t linesBefore = logLines().size();
    int arrivals = 0;
    ASSERT_TRUE(move->AIMoveTo(point, [&] { ++arrivals; }));
    RunSeconds(1.0);
    // The agent forgets where it was going (a rebuilt crowd can do this).
    go->GetComponent<engine::NavMeshAgent>()->ResetPath();
    const double lost = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, game::AIMove::kStuckTime + 15.0));
    EXPECT_GE(engine::Time::timeAsDouble() - lost, game::AIMove::kStuckTime) << "it waited to be sure first";
    EXPECT_TRUE(Near(go->transform()->position(), point, move->finishDistance));
    EXPECT_EQ(PlacedSince(linesBefore), 0) << "walked, not placed";
}

TEST_F(WalkAndAnim, StaffStandingOutOfTheCrowdKeepNobodyAwayNorAreTheyPushedAway) {
    const Vector3 point(4.f, 0.f, 6.f);
    engine::GameObject* first = Figure(Vector3(0.f, 0.f, 6.f));
    engine::GameObject* second = Figure(Vector3(8.f, 0.f, 6.f));
    first->GetComponent<game::AIMove>()->SetStandOutOfCrowd(true);
    int arrivals = 0;
    ASSERT_TRUE(first->GetComponent<game::AIMove>()->AIMoveTo(point, [&] { ++arrivals; }));
    ASSERT_TRUE(RunUntil([&] { return arrivals == 1; }, 10.0));
    ASSERT_TRUE(second->GetComponent<game::AIMove>()->AIMoveTo(point, [&] { ++arrivals; }));
    ASSERT_TRUE(RunUntil([&] { return arrivals == 2; }, 10.0));
    EXPECT_TRUE(Near(second->transform()->position(), point, game::AIMove::kOffMeshReach));
    EXPECT_TRUE(Near(first->transform()->position(), point, game::AIMove::kOffMeshReach)) << "and is not pushed off";
}

TEST_F(WalkAndAnim, AWalkStoppedByTheMeshsEdgeArrivesWhenClose) {
    struct Case {
        const char* name;
        float targetX;  // the floor ends at x = 20
        bool restingPatient;
        int callbacks;
    };
    const Case cases[] = {
        {"a point a hair off the mesh is reached", 20.4f, false, 1},
        {"far off it, a resting patient goes on to its next point", 22.f, true, 1},
        {"far off it, any other figure just stands at the edge", 22.f, false, 0},
    };
    StartHospital();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = nullptr;
        if (c.restingPatient) {
            go = actors->CreateClient(kClient, Vector3(15.f, 0.f, 0.f), engine::Quaternion(1.f, 0.f, 0.f, 0.f));
            go->GetComponent<game::PatientComp>()->patientState = PatientState::Rest;
        } else {
            go = Figure(Vector3(15.f, 0.f, 0.f));
        }
        auto* move = go->GetComponent<game::AIMove>();
        int callbacks = 0;
        ASSERT_TRUE(move->AIMoveTo(Vector3(c.targetX, 0.f, 0.f), [&] { ++callbacks; }));
        ASSERT_TRUE(RunUntil([&] { return !move->beginMoving; }, 10.0));
        EXPECT_GT(go->transform()->position().x, 19.f);
        EXPECT_EQ(AnimOf(go), static_cast<int>(AnimState::Wait));
        RunSeconds(0.5);
        EXPECT_EQ(callbacks, c.callbacks);
        engine::Destroy(go);
    }
}

}  // namespace
}  // namespace flow_tests
