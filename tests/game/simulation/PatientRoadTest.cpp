// The road of one patient through the hospital: reception desk, the
// departments of its disease, the fee in coins, the cure and the walk home.
#include <gtest/gtest.h>

#include "game/simulation/AnimStateController.h"
#include "game/simulation/DiseaseObject.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

using game::BuildState;
using game::CollectType;

class PatientRoad : public FlowWorld {
protected:
    int Collected(int key) const {
        const int* n = save->collectsInfoDict.find(key);
        return n ? *n : 0;
    }
    // Runs until the patient has walked out, remembering where it headed.
    bool WalksHome(int uid, Vector3* exit) {
        return RunUntil(
            [&] {
                game::PatientComp* p = Patient(uid);
                if (p && p->patientState == PatientState::GoBack) *exit = p->aiMove->moveTarget;
                return Pawn(uid) == nullptr;
            },
            40.0);
    }
};

TEST_F(PatientRoad, TwoDepartmentsTreatThePatientWhoIsCountedAsCuredAndWalksOut) {
    StartHospital();
    const int uid = SpawnPatient(kTwoSteps);
    game::BuildComp* desk = Dept(kDesk);
    game::BuildComp* clinic = Dept(kClinic);
    ASSERT_TRUE(desk && clinic);
    EXPECT_EQ(desk->patientsList, std::vector<int>{uid});
    EXPECT_EQ(Patient(uid)->patientState, PatientState::Cure);

    // At the desk: treated under the progress icon over the doctor.
    ASSERT_TRUE(RunUntil([&] { return desk->buildState == BuildState::CurePatient; }, 20.0));
    EXPECT_TRUE(Near(Pawn(uid)->transform()->position(), DeptNode(kDesk, "PatientPos1")->position(),
                     game::AIMove::kOffMeshReach));
    std::vector<engine::GameObject*> icons = Views("Progress3DView");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->transform()->localScale(), Vector3(2.f));
    Vector3 overDoctor = Pawn(kDeskDoctor)->transform()->position() + Vector3(0.f, 2.8f, 0.f);
    EXPECT_LT(glm::distance(icons[0]->transform()->position(), overDoctor), 0.01f);
    EXPECT_EQ(AnimOf(Pawn(kDeskDoctor)), static_cast<int>(game::AnimState::Action));

    // The desk's fee: 2 s x timeGold 2 x goldUp 1, at the coin point.
    ASSERT_TRUE(RunUntil([&] { return !PileAmounts(kDesk).empty(); }, 5.0));
    EXPECT_EQ(PileAmounts(kDesk), std::vector<int>{4});
    EXPECT_TRUE(Near(actors->coins[kDesk][0]->transform()->position(), DeptNode(kDesk, "MoneyPos1")->position(), 0.01f));
    EXPECT_TRUE(desk->patientsList.empty());
    EXPECT_EQ(clinic->patientsList, std::vector<int>{uid});

    // At the clinic: 10 s x timeDown 0.8 = 8 s, then 10 x 3 x 1.2 x 1.1 = 39.6 -> 39 coins.
    ASSERT_TRUE(RunUntil([&] { return clinic->buildState == BuildState::CurePatient; }, 20.0));
    EXPECT_FLOAT_EQ(game::BuildComp::CalCureTime(kClinicDoctor, kClinic, uid), 8.f);
    icons = Views("Progress3DView");
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons.back()->transform()->localScale(), Vector3(5.f));  // area 200's big plain icon
    RunSeconds(7.5);
    EXPECT_TRUE(PileAmounts(kClinic).empty()) << "the cure lasts 8 s";
    ASSERT_TRUE(RunUntil([&] { return !PileAmounts(kClinic).empty(); }, 1.0));
    EXPECT_EQ(PileAmounts(kClinic), std::vector<int>{39});

    // Counted once as cured, the disease gone, and out through a spawn point other than the last.
    EXPECT_EQ(Collected(static_cast<int>(CollectType::CureNum)), 1);
    EXPECT_EQ(Collected(kTwoSteps), 1);
    RunFrames(1);
    EXPECT_EQ(Pawn(uid)->GetComponent<game::DiseaseObject>(), nullptr);
    Vector3 exit(0.f);
    ASSERT_TRUE(WalksHome(uid, &exit));
    EXPECT_NE(exit, profile->spawnClientPoint.back());

    // Each doctor: twice the disease's experience and one energy point per cure.
    EXPECT_EQ(Staff(kClinicDoctor).exp, 10);
    EXPECT_EQ(Staff(kClinicDoctor).energy, 4);
    EXPECT_EQ(Staff(kDeskDoctor).energy, 19);
}

TEST_F(PatientRoad, RoadsThatEndAtTheDesk) {
    struct Case {
        const char* name;
        int disease;
        int cured;       // cure counters afterwards
        size_t deskFees;  // coin piles the desk dropped for it
    };
    const Case cases[] = {
        {"a one-step disease is cured at the desk", kDeskOnly, 1, 1},
        {"a step whose area has no department sends the patient home uncured", kUnbuiltStep, 0, 1},
        {"two steps in a row at the desk: treated there twice", kDeskTwice, 1, 2},
    };
    StartHospital();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Collected(static_cast<int>(CollectType::CureNum));
        actors->DestoryMoney(kDesk);
        const int uid = SpawnPatient(c.disease, Vector3(0.f, 0.f, 6.f));
        Vector3 exit(0.f);
        ASSERT_TRUE(WalksHome(uid, &exit));
        EXPECT_EQ(Collected(static_cast<int>(CollectType::CureNum)) - before, c.cured);
        EXPECT_EQ(Collected(c.disease), c.cured);
        EXPECT_EQ(PileAmounts(kDesk).size(), c.deskFees);
        EXPECT_TRUE(Dept(kClinic)->patientsList.empty());
    }
}

TEST_F(PatientRoad, APatientLiesDuringTheCureWhereTheDepartmentHasALyingPoint) {
    AddBuild(kLieDept, {kLieDoctor});
    AddStaff(kLieDoctor, kDeskDoctorRow, kLieDept, 20);
    StartHospital();
    const int uid = SpawnPatient(kLying, Vector3(-4.f, 0.f, 4.f));
    game::BuildComp* dept = Dept(kLieDept);
    ASSERT_TRUE(RunUntil([&] { return dept->buildState == BuildState::CurePatient; }, 30.0));
    engine::GameObject* patient = Pawn(uid);
    engine::Transform* lie = DeptNode(kLieDept, "LiePos1");
    EXPECT_LT(glm::distance(patient->transform()->position(), lie->position()), 0.01f);
    EXPECT_FALSE(patient->GetComponent<engine::NavMeshAgent>()->enabled());
    RunFrames(1);
    EXPECT_EQ(AnimOf(patient), static_cast<int>(game::AnimState::Tang));

    ASSERT_TRUE(RunUntil([&] { return !PileAmounts(kLieDept).empty(); }, 5.0));
    EXPECT_TRUE(Near(patient->transform()->position(), DeptNode(kLieDept, "PatientPos1")->position(), 0.01f));
    EXPECT_TRUE(patient->GetComponent<engine::NavMeshAgent>()->enabled());
    Vector3 exit(0.f);
    EXPECT_TRUE(WalksHome(uid, &exit));
}

}  // namespace
}  // namespace flow_tests
