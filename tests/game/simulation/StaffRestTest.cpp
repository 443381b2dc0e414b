// Staff at work and at rest: a tired doctor's rest and return, the rest
// room's places, stroll paths, and the nurses' wandering.
#include <gtest/gtest.h>

#include "game/simulation/DiseaseObject.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/YSHuShiComp.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

using game::RestStaffComp;

// The helpers take short cuts to the situations under test: ClinicPatient puts a patient in the
// clinic's line without a visit to the desk, and SendToRest starts a rest without a cure before
// it. From there the tests let frames run and watch the energy, the rest component and the
// movement target.
class StaffRest : public FlowWorld {
protected:
    int ClinicPatient(Vector3 at) {
        const int uid = SpawnPatient(kTwoSteps, at, false);
        // Path indices start at 0, so 1 is the clinic, the second step of kTwoSteps. It is set
        // before the event so that the patient already stands at its last step when it joins the
        // line.
        Pawn(uid)->GetComponent<game::DiseaseObject>()->SetCurrPathIndex(1);
        game::EventManager::CallEvent(game::GameEventType::AddPatientToBuild, uid, kClinic);
        return uid;
    }
    // Sends the clinic's doctor to rest as the end of a cure does.
    RestStaffComp* SendToRest(int energy) {
        // Energy and flag are set before InitComp because the rest is planned in that call: tests
        // read the chosen place right after it, with no frame in between.
        Staff(kClinicDoctor).energy = energy;
        Staff(kClinicDoctor).isRest = true;
        auto* rest = Pawn(kClinicDoctor)->AddComponent<RestStaffComp>();
        rest->InitComp(kClinicDoctor, kClinicDoctorRow);
        return rest;
    }
    // Only writes to the save, so it has to be called before StartHospital.
    void BuildRestRoom() { AddBuild(kRestRoom, {}, {951001}); }  // level 1: two places
    RestStaffComp* RestOf(int uid) { return Pawn(uid)->GetComponent<RestStaffComp>(); }
};

TEST_F(StaffRest, ADoctorAtEnergyOneRestsAfterItsCureAndTheNextPatientWaitsUntilItIsBack) {
    // The cure takes one point, 1 - 1 = 0, and an empty doctor goes to rest.
    Staff(kClinicDoctor).energy = 1;
    StartHospital();
    // At its post the doctor stands out of the crowd, so it holds no patient off the cure point.
    EXPECT_FALSE(Pawn(kClinicDoctor)->GetComponent<engine::NavMeshAgent>()->enabled());
    game::BuildComp* clinic = Dept(kClinic);
    const int first = ClinicPatient(Vector3(10.f, 0.f, 5.f));
    const int second = ClinicPatient(Vector3(12.f, 0.f, 6.f));

    // The coins drop when the cure ends, so the first pile marks the frame in which the energy,
    // the flag and the line must all have changed.
    ASSERT_TRUE(RunUntil([&] { return PileAmounts(kClinic).size() == 1; }, 30.0));
    EXPECT_EQ(Staff(kClinicDoctor).energy, 0);
    EXPECT_TRUE(Staff(kClinicDoctor).isRest);
    EXPECT_NE(RestOf(kClinicDoctor), nullptr);
    EXPECT_NE(clinic->patientsList.front(), first);

    // The second patient reaches the cure point and is held there while the doctor rests.
    ASSERT_TRUE(RunUntil([&] { return clinic->buildState == game::BuildState::CurePatient; }, 20.0));
    EXPECT_EQ(clinic->currPatientUID, second);
    // No rest room is built here, so the doctor strolls and gains about a point a second: some 5 s
    // for 0 to 5, the rest of the limit being for the walks.
    ASSERT_TRUE(RunUntil([&] { return !Staff(kClinicDoctor).isRest; }, 40.0));
    EXPECT_EQ(PileAmounts(kClinic).size(), 1u) << "no cure while the doctor rested";
    EXPECT_EQ(Staff(kClinicDoctor).energy, 5);  // the row's VIT
    // The flag falls first; the component is gone only after a further frame.
    RunFrames(1);
    EXPECT_EQ(RestOf(kClinicDoctor), nullptr);
    EXPECT_TRUE(Near(Pawn(kClinicDoctor)->transform()->position(), DeptNode(kClinic, "StaffPos1")->position(),
                     game::AIMove::kOffMeshReach));

    // A full cure by this doctor takes 10 s x 0.8 = 8 s, so 12 s is enough if it starts on the
    // return.
    ASSERT_TRUE(RunUntil([&] { return PileAmounts(kClinic).size() == 2; }, 12.0));
    EXPECT_EQ(Staff(kClinicDoctor).energy, 4);
}

TEST_F(StaffRest, FromZeroToAFullFiveEachPointIsStoredAndTheWalkBackStartsOnTheLast) {
    StartHospital();
    RestStaffComp* rest = SendToRest(0);
    std::vector<int> stored;
    bool walkingBackAtFive = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked at after every frame and noted only on a change, so a skipped or repeated
            // point would show in the list.
            const int e = Staff(kClinicDoctor).energy;
            if (stored.empty() || stored.back() != e) {
                stored.push_back(e);
                // When 5 is first seen the same component must still be there with beginRest
                // already off: the doctor is on its way back but not yet free for work.
                if (e == 5) walkingBackAtFive = RestOf(kClinicDoctor) == rest && !rest->beginRest;
            }
            return !Staff(kClinicDoctor).isRest;
        },
        30.0));
    EXPECT_EQ(stored, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(walkingBackAtFive);
}

TEST_F(StaffRest, TheRestRoomSeatsWhileItHasAPlaceAndAStrollerMovesInWhenOneFrees) {
    struct Case {
        const char* name;
        int alreadyInRoom;
        bool seated;
    };
    const Case cases[] = {
        {"one of two places free: into the rest room", 1, true},
        {"both places taken: a stroll", 2, false},
    };
    BuildRestRoom();
    // Out of reach within this test, so no rest ends by itself before the checks are done.
    game::GameDataManager::staff.at(kClinicDoctorRow).VIT = 1000;  // a long rest
    StartHospital();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of taken places is static, so setting it stands for other staff in the room.
        RestStaffComp::RestNum = c.alreadyInRoom;
        RestStaffComp* rest = SendToRest(0);
        EXPECT_EQ(!rest->isXianGuangPath, c.seated);
        // Both cases end at 2: 1 + 1 for the seated doctor, and 2 left as it was for the stroller,
        // who takes no place.
        EXPECT_EQ(RestStaffComp::RestNum, 2);
        const Vector3 seat = DeptNode(kRestRoom, "RestPos1")->position();
        // Compared exactly, since this is the planned point and not a position reached by walking.
        EXPECT_EQ(rest->patrolPos.front() == seat, c.seated);

        // Points come twice as slowly in the rest room as on a stroll.
        ASSERT_TRUE(RunUntil([&] { return rest->beginRest; }, 20.0));
        const int start = Staff(kClinicDoctor).energy;
        // In the room points come at 2 s and 4 s, on a stroll at 1, 2, 3 and 4 s. The extra half
        // second keeps the reading away from the moment a point is added.
        RunSeconds(4.5);
        EXPECT_EQ(Staff(kClinicDoctor).energy - start, c.seated ? 2 : 4);

        if (!c.seated) {
            RestStaffComp::RestNum = 1;  // somebody left the room
            // Just over a second is all the stroller gets to notice the free place and take it, 1
            // + 1 = 2.
            RunSeconds(1.1);
            EXPECT_FALSE(rest->isXianGuangPath);
            EXPECT_EQ(RestStaffComp::RestNum, 2);
        }
        // By now the doctor holds a place in both cases, so the count drops from 2 to 1. The frame
        // lets the removal happen before the next case adds a new component to the same pawn.
        engine::Destroy(rest);
        RunFrames(1);
        EXPECT_EQ(RestStaffComp::RestNum, 1) << "the place is given back when the rest ends";
    }
}

TEST_F(StaffRest, AStrollOfOneOrTwoPointsOnlyEverGoesToItsFirstPoint) {
    const std::vector<std::vector<std::string>> paths = {{"Stroll01"}, {"Stroll01", "Stroll02"}};
    game::GameDataManager::staff.at(kClinicDoctorRow).VIT = 1000;  // a long rest
    StartHospital();
    const Vector3 first = game::Util::GetObjectPos("Stroll01");
    for (const auto& names : paths) {
        SCOPED_TRACE(names.size());
        // The row is changed before SendToRest, so the rest that starts there is planned on the
        // new path.
        game::GameDataManager::specialPath.at(21).path = names;
        RestStaffComp* rest = SendToRest(0);
        game::AIMove* move = Pawn(kClinicDoctor)->GetComponent<game::AIMove>();
        bool onlyFirst = true;
        RunUntil(
            [&] {
                // Once false it stays false, so a single frame with another target is enough to
                // fail.
                onlyFirst = onlyFirst && move->moveTarget == first;
                // Never true, so that the whole 25 s are watched; the result of RunUntil is
                // ignored for the same reason.
                return false;
            },
            25.0);
        EXPECT_TRUE(onlyFirst);
        // Shows that the doctor really arrived and rested; a doctor stuck on the way would also
        // have kept its first target.
        EXPECT_TRUE(rest->beginRest);
        engine::Destroy(rest);
        RunFrames(1);
    }
}

TEST_F(StaffRest, ANurseWandersNearHerDoctorsDepartmentOrElseWhereSheStands) {
    StartHospital();
    const Vector3 focus = DeptNode(kClinic, "FocusPos1")->position();
    auto* nurse = Pawn(kClinicNurse)->GetComponent<game::YSHuShiComp>();
    ASSERT_NE(nurse, nullptr);
    EXPECT_EQ(nurse->buildID, kClinic);
    game::AIMove* move = Pawn(kClinicNurse)->GetComponent<game::AIMove>();
    for (int walk = 0; walk < 3; ++walk) {
        // A changed target is the sign that the next walk has begun.
        const Vector3 before = move->moveTarget;
        ASSERT_TRUE(RunUntil([&] { return move->moveTarget != before; }, 6.0));
        // The limit holds for x and z separately, so the area is a square and its corners lie
        // farther from the focus than kWanderReach.
        EXPECT_LE(std::abs(move->moveTarget.x - focus.x), game::YSHuShiComp::kWanderReach);
        EXPECT_LE(std::abs(move->moveTarget.z - focus.z), game::YSHuShiComp::kWanderReach);
    }

    // Without a doctor she has no department: she keeps to her own spot.
    Staff(kClinicNurse).doctorUID = -1;
    // A second component beside the first, set up after the doctor was taken away. No frame runs
    // before the checks, so the nurse still stands exactly where InitComp found her.
    auto* loose = Pawn(kClinicNurse)->AddComponent<game::YSHuShiComp>();
    loose->InitComp(kClinicNurse, kNurseRow);
    EXPECT_EQ(loose->buildID, -1);
    EXPECT_EQ(loose->defaultPos, Pawn(kClinicNurse)->transform()->position());
}

}  // namespace
}  // namespace flow_tests
