// A patient's answers to the departments' calls, its waiting walk, its
// complaints, its way home and its cure.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <set>

#include "game/simulation/DiseaseObject.h"
#include "game/simulation/TalkViewScript.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

using game::EventManager;
using game::GameEventType;

class PatientBehaviour : public FlowWorld {
protected:
    // The profile is changed after the base class has set it up and before the hospital starts, so
    // every patient made in these tests has the short patience and the localized words.
    void SetUp() override {
        FlowWorld::SetUp();
        profile->EndureMaxTime = 2;  // complaints after 2 to 5 s of waiting
        profile->enableLocalization = true;
        StartHospital();
    }
    // A patient of nobody's list, standing near the desk.
    game::PatientComp* Make(int client = kClient) {
        engine::GameObject* go = actors->CreateClient(client, Vector3(-2.f, 0.f, 6.f), engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        return go->GetComponent<game::PatientComp>();
    }
    // The same index gives the same transform each time, which lets a test repeat a call to
    // exactly the slot the patient already has.
    engine::Transform* Slot(int i) { return DeptNode(kDesk, "Queue/QueuePos" + std::to_string(i)); }
    // Index of a waiting point (Wait01..Wait03) by position, -1 for another point.
    static int WaitIndex(Vector3 p) {
        for (int i = 0; i < 3; ++i)
            if (p == game::Util::GetObjectPos("Wait0" + std::to_string(i + 1))) return i;
        return -1;
    }
    // A bubble marked for destruction no longer counts, so a test can check right after a call,
    // without running a frame, that it was taken down.
    bool BubbleOnShow(game::PatientComp* p) { return p->TalkView.get() && !p->TalkView->IsDestroying(); }
};

TEST_F(PatientBehaviour, ACallToItsOwnQueueSlotOrToRestWhileRestingChangesNothing) {
    game::PatientComp* p = Make();
    EventManager::CallEvent(GameEventType::CallPatientToQuene, p->GetUID(), Slot(1));
    EXPECT_EQ(p->patientState, PatientState::Quene);
    // Waits for the arrival, so that a second walk would show up as beginMoving turning true
    // again.
    ASSERT_TRUE(RunUntil([&] { return !p->aiMove->beginMoving; }, 10.0));
    EventManager::CallEvent(GameEventType::CallPatientToQuene, p->GetUID(), Slot(1));
    EXPECT_FALSE(p->aiMove->beginMoving) << "no second walk to the same slot";

    EventManager::CallEvent(GameEventType::CallPatientToRest, p->GetUID());
    EXPECT_EQ(p->patientState, PatientState::Rest);
    const Vector3 heading = p->aiMove->moveTarget;
    const int index = p->currIndex;
    // Handled a second time, the call would move on to the next waiting point, and both the target
    // and the index would change.
    EventManager::CallEvent(GameEventType::CallPatientToRest, p->GetUID());
    EXPECT_EQ(p->aiMove->moveTarget, heading);
    EXPECT_EQ(p->currIndex, index);

    // Once it has left the line, the same slot is a new call again.
    EventManager::CallEvent(GameEventType::CallPatientToQuene, p->GetUID(), Slot(1));
    ASSERT_TRUE(RunUntil([&] { return !p->aiMove->beginMoving; }, 15.0));
    // Going to the desk's cure point takes the patient out of the line. Had it still remembered
    // the slot as its own, the queue call that follows would be ignored and it would never walk
    // back.
    EventManager::CallEvent(GameEventType::CallPatientToCure, p->GetUID(), kDesk);
    ASSERT_TRUE(RunUntil([&] { return !p->aiMove->beginMoving; }, 10.0));
    EventManager::CallEvent(GameEventType::CallPatientToQuene, p->GetUID(), Slot(1));
    EXPECT_TRUE(p->aiMove->beginMoving);
    EXPECT_EQ(p->patientState, PatientState::Quene);
}

// Departments look their queues up by uid each time the line moves; a stale
// entry would hand them a destroyed patient.
TEST_F(PatientBehaviour, TheUidTableFollowsAPatientFromItsFirstCallToItsDestruction) {
    game::PatientComp* p = Make();
    const int uid = p->GetUID();
    EXPECT_EQ(game::PatientComp::Find(uid), p);
    EXPECT_EQ(game::PatientComp::Find(uid + 1000), nullptr);

    // A patient can be given a new uid during its life. The old key has to go along with it, or
    // one patient would be found under two numbers.
    p->InitComp(uid + 1000, p->id);  // given a new uid: found under it only
    EXPECT_EQ(game::PatientComp::Find(uid), nullptr);
    EXPECT_EQ(game::PatientComp::Find(uid + 1000), p);

    // the rest call still reaches a patient that is not resting, and only it
    p->InitComp(uid, p->id);
    game::PatientComp* other = Make();
    game::PatientComp::CallToRest(uid);
    EXPECT_EQ(p->patientState, PatientState::Rest);
    EXPECT_NE(other->patientState, PatientState::Rest);

    engine::Destroy(p->gameObject());
    // Destruction takes effect with the frame, and by then the table must have let the patient go,
    // or Find would return a dangling pointer.
    RunFrames(1);
    EXPECT_EQ(game::PatientComp::Find(uid), nullptr);
    game::PatientComp::CallToRest(uid);  // nobody to call: nothing happens
    EXPECT_EQ(game::PatientComp::Find(other->GetUID()), other);
}

TEST_F(PatientBehaviour, CallsForOtherPatientsOrToMissingPointsAreIgnored) {
    game::PatientComp* p = Make();
    game::GameDataManager::build.at(kClinic).patientPos = {"Nowhere"};
    struct Call {
        const char* name;
        std::function<void()> raise;
    };
    const int me = p->GetUID();
    // A single patient serves all the cases, since none of them may leave a trace on it: every
    // case must find it still without state, building or walk.
    const Call calls[] = {
        {"a call for another patient", [&] { EventManager::CallEvent(GameEventType::CallPatientToCure, me + 1, kDesk); }},
        {"a department with no object", [&] { EventManager::CallEvent(GameEventType::CallPatientToCure, me, kLieDept); }},
        {"a department without a cure point", [&] { EventManager::CallEvent(GameEventType::CallPatientToCure, me, kClinic); }},
        {"a bed of a type the department lacks", [&] { EventManager::CallEvent(GameEventType::CallPatientToBC, me, kDesk, 77001); }},
        {"home, for another patient", [&] { EventManager::CallEvent(GameEventType::PatientGoBack, me + 1); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        c.raise();
        EXPECT_EQ(p->patientState, PatientState::None);
        EXPECT_EQ(p->buildID, -1);
        EXPECT_FALSE(p->aiMove->beginMoving);
    }
}

TEST_F(PatientBehaviour, AnInOrderWaitingPathIsWalkedCyclicallyFromARandomStart) {
    std::set<int> starts;
    for (int patient = 0; patient < 6; ++patient) {
        game::PatientComp* p = Make();
        EventManager::CallEvent(GameEventType::CallPatientToRest, p->GetUID());
        // The first target is the random start; the later ones are added only when the target
        // changes.
        std::vector<int> visited{WaitIndex(p->aiMove->moveTarget)};
        ASSERT_TRUE(RunUntil(
            [&] {
                int now = WaitIndex(p->aiMove->moveTarget);
                if (now != visited.back()) visited.push_back(now);
                // Four targets make one full round of the three points and the return to the
                // first, for example 1, 2, 0, 1.
                return visited.size() == 4;
            },
            30.0));
        for (size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 3);
        starts.insert(visited[0]);
        engine::Destroy(p->gameObject());
    }
    // If the three starts are equally likely, six patients share one about once in 243 times.
    EXPECT_GT(starts.size(), 1u) << "the start is drawn at random";
}

TEST_F(PatientBehaviour, TheWaitingPathIsTheHospitalLevelsOrTheLastOneAClientHas) {
    struct Case {
        int level;
        int client;
        int path;
    };
    // The path index is the level less one, capped at the client's last path. The short-path
    // client gets path 1 at level 2 and still at level 5, while kClient stays on path 0 at any
    // level.
    const Case cases[] = {{1, kClient, 0}, {2, kShortPathClient, 1}, {5, kShortPathClient, 1}, {5, kClient, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", client " + std::to_string(c.client));
        save->hospitalLevel = c.level;
        game::PatientComp* p = Make(c.client);
        EXPECT_TRUE(p->NextWaitPoint().has_value());
        EXPECT_EQ(p->currPath, c.path);
        // Chosen afresh, level 1 would give path 0. The patient with path 1 keeps it, so the
        // choice is made once, at its first waiting point.
        save->hospitalLevel = 1;
        EXPECT_TRUE(p->NextWaitPoint().has_value());
        EXPECT_EQ(p->currPath, c.path) << "kept for the patient's life";
    }
}

TEST_F(PatientBehaviour, GoingHomeIgnoresAnotherGoBackNeverTakesTheLastSpawnPointButHearsOtherCalls) {
    game::PatientComp* p = Make();
    std::set<int> exits;
    for (int i = 0; i < 40; ++i) {
        // A patient already going home ignores the call, so the state is put back to draw a new
        // exit in every round.
        p->patientState = PatientState::None;
        EventManager::CallEvent(GameEventType::PatientGoBack, p->GetUID());
        ASSERT_EQ(p->patientState, PatientState::GoBack);
        const auto& points = profile->spawnClientPoint;
        // A target that is no spawn point at all gives the index just past the list, which the
        // expected set doesn't hold either.
        exits.insert(static_cast<int>(std::find(points.begin(), points.end(), p->aiMove->moveTarget) - points.begin()));
    }
    EXPECT_EQ(exits, (std::set<int>{0, 1}));

    const Vector3 exit = p->aiMove->moveTarget;
    // Ten repeats, because with two exits to draw from, a single redraw could land on the same one
    // and go unnoticed.
    for (int i = 0; i < 10; ++i) EventManager::CallEvent(GameEventType::PatientGoBack, p->GetUID());
    EXPECT_EQ(p->aiMove->moveTarget, exit);
    EventManager::CallEvent(GameEventType::CallPatientToQuene, p->GetUID(), Slot(2));
    EXPECT_EQ(p->patientState, PatientState::Quene);
}

TEST_F(PatientBehaviour, AWaitingPatientComplainsAfterItsPatienceAndAgainAFreshPatienceAfterTheBubble) {
    game::PatientComp* p = Make();
    EventManager::CallEvent(GameEventType::CallPatientToQuene, p->GetUID(), Slot(1));
    EXPECT_GE(p->holdTime, 2.f);
    EXPECT_LE(p->holdTime, 5.f);
    // The longest patience is 5 s, so 6 s are enough whatever was drawn.
    ASSERT_TRUE(RunUntil([&] { return BubbleOnShow(p); }, 6.0));
    ASSERT_EQ(Views("TalkView").size(), 1u);
    // the words of the player's language, not the table's text id
    auto* bubble = p->TalkView->GetComponent<game::TalkViewScript>();
    ASSERT_TRUE(bubble && bubble->TalkContent.get());
    EXPECT_THAT(bubble->TalkContent->text(), testing::AnyOf("好慢啊", "还要等多久"));
    // The bubble belongs 2 units above the patient; the tolerance allows for a patient still on
    // the move.
    EXPECT_LT(glm::distance(p->TalkView->transform()->position(), p->transform()->position() + Vector3(0.f, 2.f, 0.f)),
              0.3f);

    // The bubble goes (it lives 5 s); the next one needs a whole new patience.
    const float patience = p->holdTime;
    EXPECT_GE(patience, 2.f);
    EXPECT_LE(patience, 5.f);
    RunSeconds(0.5);
    engine::Destroy(p->TalkView.get());
    RunSeconds(patience - 0.2);
    EXPECT_FALSE(BubbleOnShow(p));
    ASSERT_TRUE(RunUntil([&] { return BubbleOnShow(p); }, 0.5));

    // Called to a cure point: the bubble goes at once and no other comes.
    EventManager::CallEvent(GameEventType::CallPatientToCure, p->GetUID(), kDesk);
    EXPECT_FALSE(BubbleOnShow(p));
    // 8 s is longer than the longest patience, so a count still running would have shown itself.
    EXPECT_FALSE(RunUntil([&] { return BubbleOnShow(p); }, 8.0));
}

TEST_F(PatientBehaviour, ACureIsCountedOnceAndThePatientCheersThenWalksHome) {
    engine::GameObject* go = actors->CreateClientByDiseaseID(kDeskOnly, Vector3(0.f, 0.f, 6.f),
                                                             engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    game::PatientComp* p = go->GetComponent<game::PatientComp>();
    EventManager::CallEvent(GameEventType::PatientCureSucceed, p->GetUID());
    // The repeat comes in the same frame, before anything has been cleaned up, and still must not
    // count again.
    EventManager::CallEvent(GameEventType::PatientCureSucceed, p->GetUID());
    // One cure is entered twice in the same table: under the key for cures in general and under
    // the id of the disease.
    EXPECT_EQ(save->collectsInfoDict.at(static_cast<int>(game::CollectType::CureNum)), 1);
    EXPECT_EQ(save->collectsInfoDict.at(kDeskOnly), 1);
    EXPECT_NE(go->transform()->Find("fx_disease_zhiyu"), nullptr);
    // The disease component is gone only after a frame, whereas the counts and the effect are
    // there right after the call.
    RunFrames(1);
    EXPECT_EQ(go->GetComponent<game::DiseaseObject>(), nullptr);
    EXPECT_EQ(AnimOf(go), static_cast<int>(game::AnimState::Cure));
    // Puts the clock at about 1.43 s, with the patient still cheering; the walk home must begin
    // within the next 0.3 s.
    RunSeconds(1.4);
    EXPECT_NE(p->patientState, PatientState::GoBack);
    ASSERT_TRUE(RunUntil([&] { return p->patientState == PatientState::GoBack; }, 0.3));
}

}  // namespace
}  // namespace flow_tests
