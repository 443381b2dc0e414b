// How a department places the patients it is not treating: the queue slots
// in order, then the waiting walk; and how the line moves up.
#include <gtest/gtest.h>

#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

class DepartmentQueue : public FlowWorld {
protected:
    // Where each listed patient has been sent: "cure", "slot 1", "slot 2" or "rest".
    std::vector<std::string> Places(const std::vector<int>& uids) {
        std::vector<std::string> out;
        for (int uid : uids) {
            game::PatientComp* p = Patient(uid);
            switch (p->patientState) {
                case PatientState::Cure: out.push_back("cure"); break;
                case PatientState::Rest: out.push_back("rest"); break;
                case PatientState::Quene:
                    out.push_back(p->currQueneTrans.get() == DeptNode(kDesk, "Queue/QueuePos1") ? "slot 1"
                                  : p->currQueneTrans.get() == DeptNode(kDesk, "Queue/QueuePos2") ? "slot 2"
                                                                                                   : "other slot");
                    break;
                default: out.push_back("none"); break;
            }
        }
        return out;
    }
};

TEST_F(DepartmentQueue, FivePatientsFillTheTwoSlotsThenWalkAndMoveUpWhenTheFirstLeaves) {
    StartHospital();
    std::vector<int> uids;
    for (int i = 0; i < 5; ++i) uids.push_back(SpawnPatient(kDeskOnly, Vector3(-3.f + 1.5f * i, 0.f, 7.f)));
    game::BuildComp* desk = Dept(kDesk);
    EXPECT_EQ(desk->patientsList, uids);
    EXPECT_EQ(Places(uids), (std::vector<std::string>{"cure", "slot 1", "slot 2", "rest", "rest"}));

    ASSERT_TRUE(RunUntil([&] { return desk->patientsList.front() != uids[0]; }, 30.0));
    const std::vector<int> left(uids.begin() + 1, uids.end());
    EXPECT_EQ(desk->patientsList, left);
    EXPECT_EQ(Places(left), (std::vector<std::string>{"cure", "slot 1", "slot 2", "rest"}));

    // They really stand there: the second in line reaches the first slot.
    ASSERT_TRUE(RunUntil([&] { return !Patient(uids[2])->aiMove->beginMoving; }, 15.0));
    EXPECT_TRUE(Near(Pawn(uids[2])->transform()->position(), DeptNode(kDesk, "Queue/QueuePos1")->position(),
                     game::AIMove::kOffMeshReach));
}

TEST_F(DepartmentQueue, AReturningPatientIsListedOnceAndTheLineWaitsWhileOneIsTreated) {
    StartHospital();
    const int first = SpawnPatient(kDeskOnly, Vector3(0.f, 0.f, 5.f));
    game::BuildComp* desk = Dept(kDesk);
    game::EventManager::CallEvent(game::GameEventType::AddPatientToBuild, first, kDesk);
    EXPECT_EQ(desk->patientsList, std::vector<int>{first});

    ASSERT_TRUE(RunUntil([&] { return desk->buildState == game::BuildState::CurePatient; }, 20.0));
    // A newcomer during the cure queues; the one at the cure point is not called again.
    const int second = SpawnPatient(kDeskOnly, Vector3(2.f, 0.f, 5.f));
    EXPECT_EQ(Patient(second)->patientState, PatientState::Quene);
    EXPECT_FALSE(Patient(first)->aiMove->beginMoving);
    ASSERT_TRUE(RunUntil([&] { return desk->patientsList == std::vector<int>{second}; }, 5.0));
    EXPECT_EQ(Patient(second)->patientState, PatientState::Cure);
}

}  // namespace
}  // namespace flow_tests
