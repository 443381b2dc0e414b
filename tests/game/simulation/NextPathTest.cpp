// Where a patient goes after a department: the end of its road, no
// department for the next step, the least busy department of the area, or
// for the ward area a ward with a free bed.
#include <gtest/gtest.h>

#include <map>

#include "game/simulation/DiseaseObject.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

using game::BuildComp;

class NextPath : public FlowWorld {
protected:
    static constexpr int kWardA = 20;
    static constexpr int kWardB = 21;
    static constexpr int kWardDisease = 2009;  // desk, then the ward area

    // The extra rows go in before AddBuild and StartHospital, which work from them. Each row
    // starts as a copy of an existing one, so the fields not set here keep usable values.
    void SetUp() override {
        FlowWorld::SetUp();
        for (int ward : {kWardA, kWardB}) {
            game::DataLayoutBuild row = game::GameDataManager::build.at(kClinic);
            row.id = ward;
            row.area = BuildComp::kWardArea;
            row.action = "";  // the beds answer through the test's stand-in below
            // The id gives each ward a spot of its own: 20 lands at x = -10 and 21 at x = -9.
            row.position = {static_cast<float>(ward - 30), 0.f, -5.f};
            game::GameDataManager::build.Add(ward, row);
            AddBuild(ward, {});
        }
        game::DataLayoutDiseases d = game::GameDataManager::diseases.at(kTwoSteps);
        d.id = kWardDisease;
        d.buildPath = {100, BuildComp::kWardArea};
        game::GameDataManager::diseases.Add(d.id, d);
        AddBuild(kClinicB, {kClinicBDoctor});
        AddStaff(kClinicBDoctor, kDeskDoctorRow, kClinicB, 20);
        StartHospital();
        // Answers for a ward's object with the beds the current case put in wards, and returns
        // false for other buildings. The map is read at call time, so a case can swap it without
        // setting the hospital up again.
        BuildComp::wardBeds = [this](engine::GameObject* go, BuildComp::WardBeds& out) {
            for (auto& [id, beds] : wards)
                if (builds->GetBuild(id) == go) {
                    out = beds;
                    return true;
                }
            return false;
        };
    }
    // A patient of `disease` at road step `step`.
    int At(int disease, int step) {
        const int uid = SpawnPatient(disease, Vector3(0.f, 0.f, 8.f), false);
        Pawn(uid)->GetComponent<game::DiseaseObject>()->SetCurrPathIndex(step);
        return uid;
    }
    int Step(int uid) { return Pawn(uid)->GetComponent<game::DiseaseObject>()->GetCurrPathIndex(); }

    std::map<int, BuildComp::WardBeds> wards;
};

TEST_F(NextPath, TheRoadEndsOrFindsNoDepartmentOrTheLeastBusyOneFirstAmongEquals) {
    struct Case {
        const char* name;
        int disease;
        int step;
        size_t inClinic, inClinicB;
        int next;
        int stepAfter;
    };
    // The last column is the step after the call. From step 0 it moves to 1 even when no
    // department is found; at the end of the road it stays at 1.
    const Case cases[] = {
        {"after the last step the road is done", kTwoSteps, 1, 0, 0, BuildComp::kPathDone, 1},
        {"nothing built in the next area", kUnbuiltStep, 0, 0, 0, BuildComp::kNoDepartment, 1},
        {"equally busy: the first built", kTwoSteps, 0, 1, 1, kClinic, 1},
        {"the less busy one", kTwoSteps, 0, 2, 1, kClinicB, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same uid repeated is enough filler, as only the length of the list is compared.
        // assign replaces what the previous case left.
        Dept(kClinic)->patientsList.assign(c.inClinic, 9001);
        Dept(kClinicB)->patientsList.assign(c.inClinicB, 9002);
        const int uid = At(c.disease, c.step);
        EXPECT_EQ(BuildComp::GetNextPath(uid), c.next);
        EXPECT_EQ(Step(uid), c.stepAfter);
    }
}

TEST_F(NextPath, TheWardAreaPrefersAFreeBedThenTheWardWithFewestPatientsPerBed) {
    struct Case {
        const char* name;
        BuildComp::WardBeds a, b;
        int next;
    };
    // The three numbers are a free bed or -1, the patients and the beds. With both wards full, 5
    // patients on 2 beds make 2.5 and 4 on 2 make 2, so the second ward is chosen. A free bed
    // comes before that ratio, and a tie goes to the ward built first.
    const Case cases[] = {
        {"a free bed in the second ward wins", {-1, 3, 2}, {20002, 1, 2}, kWardB},
        {"both have one: the first", {20001, 0, 2}, {20002, 0, 2}, kWardA},
        {"all full: fewest patients per bed", {-1, 5, 2}, {-1, 4, 2}, kWardB},
        {"all full and equal: the first", {-1, 4, 2}, {-1, 4, 2}, kWardA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wards = {{kWardA, c.a}, {kWardB, c.b}};
        EXPECT_EQ(BuildComp::GetNextPath(At(kWardDisease, 0)), c.next);
    }
    // Both wards are still built, but with no one to answer for their beds neither can be chosen.
    BuildComp::wardBeds = nullptr;
    EXPECT_EQ(BuildComp::GetNextPath(At(kWardDisease, 0)), BuildComp::kNoDepartment)
        << "no ward behaviour, no ward to go to";
}

}  // namespace
}  // namespace flow_tests
