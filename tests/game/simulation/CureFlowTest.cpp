// A department's cure step by step: the fee and its coin piles, a missing
// coin point, a missing or vanishing doctor, and the doctor's reward.
#include <gtest/gtest.h>

#include "game/simulation/DiseaseObject.h"
#include "game/simulation/RestStaffComp.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

using game::BuildState;

// Adds patients who skip straight to the clinic step on top of the FlowWorld hospital. The tests
// either call the fee directly or let the cure run until a state is reached, then compare piles,
// save and staff.
class CureFlow : public FlowWorld {
protected:
    // A patient of the two-step disease standing in the clinic's line, at its clinic step.
    int ClinicPatient(Vector3 at = Vector3(10.f, 0.f, 5.f)) {
        const int uid = SpawnPatient(kTwoSteps, at, false);
        // The step is set before the event, so the patient is already at its clinic step when the
        // department takes it into the line.
        Pawn(uid)->GetComponent<game::DiseaseObject>()->SetCurrPathIndex(1);
        game::EventManager::CallEvent(game::GameEventType::AddPatientToBuild, uid, kClinic);
        return uid;
    }
    int Collected(int key) const {
        // A disease never collected has no entry at all, which reads as 0.
        const int* n = save->collectsInfoDict.find(key);
        return n ? *n : 0;
    }
};

// Fractions of a coin are dropped: 10 x 3 x 1.2 x 1.1 = 39.6 pays 39. A product that misses a
// whole number only through float rounding still pays that number.
TEST_F(CureFlow, TheFeeIsTheCureTimeTimesTimeGoldTimesTheStaffsGoldUp) {
    struct Case {
        const char* name;
        float doctorGoldUp;
        std::vector<int> nurses;
        bool doctorPosted;
        int timeGold;
        int coins;
    };
    const Case cases[] = {
        {"doctor 1.2 with a 1.1 nurse: 10 x 3 x 1.2 x 1.1 = 39.6", 1.2f, {kClinicNurse}, true, 3, 39},
        {"the doctor alone", 1.2f, {}, true, 3, 36},
        {"no doctor on the post pays the bare fee", 1.2f, {}, false, 3, 30},
        {"10 x 1.3 is just under 13 in floats and still pays 13", 1.3f, {}, true, 1, 13},
    };
    StartHospital();
    game::BuildComp* clinic = Dept(kClinic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables change while the hospital is already open, so the fee has to be worked out
        // from them at the moment of each drop.
        game::GameDataManager::staff.at(kClinicDoctorRow).goldUp = c.doctorGoldUp;
        game::GameDataManager::build.at(kClinic).timeGold = c.timeGold;
        Staff(kClinicDoctor).Nurses = c.nurses;
        clinic->staffUID = c.doctorPosted ? std::vector<int>{kClinicDoctor} : std::vector<int>{};
        // The event has already put the patient in line; the assignment then leaves it as the one
        // patient there, whatever was queued before.
        clinic->patientsList = {ClinicPatient()};
        clinic->AddMoney();
        ASSERT_FALSE(PileAmounts(kClinic).empty());
        EXPECT_EQ(PileAmounts(kClinic).back(), c.coins);
        // The line and the piles are emptied so that back() in the next case can only be that
        // case's own drop.
        clinic->patientsList.clear();
        actors->DestoryMoney(kClinic);
    }
}

TEST_F(CureFlow, TheEleventhDropOfARoomMakesTheBigPileAndLaterDropsOnlyRaiseIt) {
    StartHospital();
    game::BuildComp* clinic = Dept(kClinic);
    clinic->patientsList = {ClinicPatient()};
    // The fee is called directly and no frame runs, so the same patient stays in front and each
    // drop is worth the same 39.
    for (int drop = 1; drop <= 10; ++drop) clinic->AddMoney();
    EXPECT_EQ(PileAmounts(kClinic), std::vector<int>(10, 39));
    EXPECT_FALSE(actors->bigCoins.contains(kClinic));

    clinic->AddMoney();
    ASSERT_TRUE(actors->bigCoins.contains(kClinic));
    engine::GameObject* big = actors->bigCoins[kClinic].get();
    EXPECT_EQ(big->name(), "CoinCrit");
    EXPECT_EQ(Amount(big), 39);
    EXPECT_TRUE(Near(big->transform()->position(), DeptNode(kClinic, "MoneyPos1")->position(), 0.01f));

    clinic->AddMoney();
    // 39 + 39 = 78 on the big pile, while the list of small ones stays at ten.
    EXPECT_EQ(Amount(big), 78);
    EXPECT_EQ(PileAmounts(kClinic).size(), 10u);
}

TEST_F(CureFlow, WithoutACoinPointTheCureStillRewardsTheDoctorAndCuresThePatient) {
    game::GameDataManager::build.at(kClinic).moenyPos = {"NoSuchPoint"};
    StartHospital();
    const int uid = ClinicPatient();
    // The line must empty although no pile appears, so a missing point may not stop the steps that
    // follow the fee.
    ASSERT_TRUE(RunUntil([&] { return Dept(kClinic)->patientsList.empty(); }, 30.0));
    EXPECT_TRUE(LogContains("meiyoudian"));
    EXPECT_TRUE(PileAmounts(kClinic).empty());
    EXPECT_EQ(Staff(kClinicDoctor).exp, 10);
    EXPECT_EQ(Collected(kTwoSteps), 1);
    EXPECT_TRUE(RunUntil([&] { return Patient(uid)->patientState == PatientState::GoBack; }, 2.0));
}

TEST_F(CureFlow, WithNoDoctorThePatientWaitsTwoSecondsThenGoesHomeAndTheNextIsCalled) {
    // An empty staff list is set before the hospital starts, so the clinic opens with nobody on
    // the post.
    AddBuild(kClinic, {});
    StartHospital();
    game::BuildComp* clinic = Dept(kClinic);
    const int first = ClinicPatient();
    const int second = ClinicPatient(Vector3(12.f, 0.f, 6.f));
    ASSERT_TRUE(RunUntil([&] { return clinic->buildState == BuildState::CurePatient; }, 20.0));
    RunSeconds(1.5);
    EXPECT_EQ(clinic->patientsList.front(), first) << "it waits 2 s for a doctor";
    // 1.5 s of the wait are over, so this further second covers the 2 s mark with half a second to
    // spare.
    ASSERT_TRUE(RunUntil([&] { return clinic->patientsList.front() == second; }, 1.0));
    EXPECT_EQ(Patient(first)->patientState, PatientState::GoBack);
    EXPECT_EQ(Patient(second)->patientState, PatientState::Cure);
    EXPECT_EQ(Collected(kTwoSteps), 0);
    EXPECT_TRUE(PileAmounts(kClinic).empty());
}

// Our choice: a doctor taken off the post mid-cure leaves the cure to finish
// without a staff bonus and without a reward for anyone.
TEST_F(CureFlow, ADoctorTakenOffThePostMidCureLeavesTheCureToFinishWithTheBareFee) {
    StartHospital();
    game::BuildComp* clinic = Dept(kClinic);
    const int uid = ClinicPatient();
    ASSERT_TRUE(RunUntil([&] { return clinic->buildState == BuildState::CurePatient; }, 20.0));
    // Clearing the save alone does not reach the department; UpdateWorkingStaff carries the change
    // over to its staffUID.
    save->buildInfoDict.at(kClinic).staffs.clear();
    builds->UpdateWorkingStaff(kClinic);
    EXPECT_TRUE(clinic->staffUID.empty());

    // The first pile marks the end of the cure. It holds 10 x 3 = 30, without the doctor's 1.2 or
    // the nurse's 1.1, and the doctor's energy stays at 5.
    ASSERT_TRUE(RunUntil([&] { return !PileAmounts(kClinic).empty(); }, 10.0));
    EXPECT_EQ(PileAmounts(kClinic), std::vector<int>{30});
    EXPECT_EQ(Staff(kClinicDoctor).exp, 0);
    EXPECT_EQ(Staff(kClinicDoctor).energy, 5);
    EXPECT_EQ(Collected(kTwoSteps), 1);
    EXPECT_EQ(Patient(uid)->patientState, PatientState::Cure) << "cheering before the walk home";
    // The department is free for the next patient while this one is still cheering.
    EXPECT_EQ(clinic->buildState, BuildState::WaitPatient);
}

TEST_F(CureFlow, ADoctorAlreadyAtZeroEnergyGoesToRestInsteadOfWorkingOnBelowZero) {
    Staff(kClinicDoctor).energy = 0;
    StartHospital();
    ClinicPatient();
    // The pile shows that the cure was finished even at zero energy; the rest begins afterwards,
    // and the energy stays at 0 instead of falling to -1.
    ASSERT_TRUE(RunUntil([&] { return !PileAmounts(kClinic).empty(); }, 30.0));
    EXPECT_EQ(Staff(kClinicDoctor).energy, 0);
    EXPECT_TRUE(Staff(kClinicDoctor).isRest);
    EXPECT_NE(Pawn(kClinicDoctor)->GetComponent<game::RestStaffComp>(), nullptr);
}

TEST_F(CureFlow, APatientWhoCannotWalkIsTreatedWhereItStandsAndTheLineGoesOn) {
    StartHospital();
    const int stranded = ClinicPatient(Vector3(35.f, 0.f, 35.f));  // far off the floor
    const int next = ClinicPatient();
    game::BuildComp* clinic = Dept(kClinic);
    // No frame has run since the patients joined: with no way to walk, the first one goes into
    // treatment at once instead of blocking the line.
    EXPECT_EQ(clinic->buildState, BuildState::CurePatient);
    EXPECT_EQ(clinic->currPatientUID, stranded);
    // The line shrinks to the second patient, and the count of 1 shows that the stranded one was
    // really cured and not just dropped.
    ASSERT_TRUE(RunUntil([&] { return clinic->patientsList == std::vector<int>{next}; }, 10.0));
    EXPECT_EQ(Collected(kTwoSteps), 1);
    EXPECT_TRUE(RunUntil([&] { return Pawn(stranded) == nullptr; }, 3.0)) << "with no way home it leaves at once";
}

}  // namespace
}  // namespace flow_tests
