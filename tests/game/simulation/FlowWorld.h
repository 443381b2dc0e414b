// Fixture of the cure-flow tests: a small hospital on a walkable floor (the
// templates of tests/assets/Simulation/Flow), hand-made tables, and the actor
// and building managers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveWriter.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "tests/game/simulation/HospitalWorld.h"

namespace flow_tests {

using engine::Vector3;
using game::PatientState;

class FlowWorld : public sim_support::HospitalWorld {
protected:
    // Departments of the test table.
    static constexpr int kDesk = 1;       // area 100 (icon carousel), timeGold 2
    static constexpr int kClinic = 2;     // area 200 (plain icon), timeGold 3
    static constexpr int kClinicB = 3;    // area 200, built only where a test asks
    static constexpr int kLieDept = 4;    // area 400: the patient lies during the cure
    static constexpr int kRestRoom = 9;
    static constexpr int kTrainRoom = 10;

    // Staff table rows.
    static constexpr int kClinicDoctorRow = 1001;  // goldUp 1.2, timeDown 0.8, VIT 5
    static constexpr int kDeskDoctorRow = 1002;    // goldUp 1, timeDown 1, VIT 20
    static constexpr int kNurseRow = 11001;        // goldUp 1.1
    // Staff unique ids of the save.
    static constexpr int kDeskDoctor = 101;
    static constexpr int kClinicDoctor = 201;
    static constexpr int kClinicNurse = 202;
    static constexpr int kClinicBDoctor = 301;
    static constexpr int kLieDoctor = 401;

    // Diseases: their roads through the areas.
    static constexpr int kTwoSteps = 2001;     // desk 2 s, clinic 10 s
    static constexpr int kDeskOnly = 2002;     // desk 1 s
    static constexpr int kUnbuiltStep = 2003;  // desk, then area 300 where nothing is built
    static constexpr int kLying = 2004;        // desk, then the lying department
    static constexpr int kDeskTwice = 2005;    // two steps in a row at the desk's area

    static constexpr int kClient = 1;
    static constexpr int kShortPathClient = 2;  // two waiting paths for ten hospital levels

    FlowWorld() : HospitalWorld({std::string(HR_TEST_ASSET_DIR) + "/Simulation/Flow"}) {}

    void SetUp() override {
        HospitalWorld::SetUp();
        game::SimulationLinks::addCoinMoney = &game::CoinComp::AddMoney;
        LayFloor({{"Wait01", Vector3(-6.f, 0.f, 6.f)},
                  {"Wait02", Vector3(-6.f, 0.f, 9.f)},
                  {"Wait03", Vector3(-3.f, 0.f, 9.f)},
                  {"Stroll01", Vector3(6.f, 0.f, -6.f)},
                  {"Stroll02", Vector3(8.f, 0.f, -6.f)}});
        if (HasFatalFailure()) return;

        AddBuild(kDesk, {kDeskDoctor});
        AddBuild(kClinic, {kClinicDoctor});
        AddStaff(kDeskDoctor, kDeskDoctorRow, kDesk, 20);
        AddStaff(kClinicDoctor, kClinicDoctorRow, kClinic, 5).Nurses = {kClinicNurse};
        AddStaff(kClinicNurse, kNurseRow, kClinic, 20).doctorUID = kClinicDoctor;
    }

    // ---- tables ----

    void FillTables() override {
        using namespace game;
        using namespace sim_support;
        auto staff = [](int id, int type, const char* model, const char* action, float goldUp, float timeDown,
                        int vit) {
            DataLayoutStaff& s = StaffRow(id, type, model, action);
            s.VIT = vit;
            s.goldUp = goldUp;
            s.timeDown = timeDown;
            s.specialPath = {21};
        };
        staff(kClinicDoctorRow, 1, "Model/Doctor", "DoctorComp", 1.2f, 0.8f, 5);
        staff(kDeskDoctorRow, 1, "Model/Doctor", "DoctorComp", 1.f, 1.f, 20);
        staff(kNurseRow, 2, "Model/Nurse", "YSHuShiComp", 1.1f, 1.f, 20);

        ClientRow(kClient, "Model/Patient", "PatientComp", {1});
        ClientRow(kShortPathClient, "Model/Patient", "PatientComp", {1, 2});
        ClientRow(5, "Model/Patient", "PatientComp", {1});

        PathRow(1, {"Wait01", "Wait02", "Wait03"}, 0);
        PathRow(2, {"Wait01", "Wait02", "Wait03"}, 1);
        PathRow(21, {"Stroll01", "Stroll02"}, 0);

        auto disease = [](int id, std::vector<int> road, std::vector<float> time) {
            DiseaseRow(id, "DiseaseComp", {kClient}, std::move(road), std::move(time)).exp = 5;
        };
        disease(kTwoSteps, {100, 200}, {2.f, 10.f});
        disease(kDeskOnly, {100}, {1.f});
        disease(kUnbuiltStep, {100, 300}, {1.f, 5.f});
        disease(kLying, {100, 400}, {1.f, 3.f});
        disease(kDeskTwice, {100, 100}, {1.f, 1.f});

        auto build = [](int id, int area, const char* model, int timeGold, Vector3 at) {
            DataLayoutBuild& b = BuildRow(id, area, model, "BuildComp", at);
            b.timeGold = timeGold;
            b.staffPos = {"StaffPos1"};
            b.nursePos = {"NursePos1"};
            b.patientPos = {"PatientPos1"};
            b.moenyPos = {"MoneyPos1"};
            b.quenePos = {"QueuePos1", "QueuePos2"};
            return &b;
        };
        build(kDesk, 100, "Model/Dept", 2, Vector3(0.f, 0.f, 0.f));
        build(kClinic, 200, "Model/Dept", 3, Vector3(10.f, 0.f, 0.f));
        build(kClinicB, 200, "Model/Dept", 3, Vector3(10.f, 0.f, 10.f));
        build(kLieDept, 400, "Model/LieDept", 1, Vector3(-10.f, 0.f, 0.f))->iPos = {"LiePos1"};
        DataLayoutBuild* rest = build(kRestRoom, 950, "Model/RestRoom", 0, Vector3(0.f, 0.f, -10.f));
        rest->staffPos = {"RestPos1", "RestPos2", "RestPos3"};
        DataLayoutBuild* train = build(kTrainRoom, 960, "Model/TrainRoom", 0, Vector3(-10.f, 0.f, -10.f));
        train->staffPos = {"TrainPos1", "TrainPos2", "TrainPos3"};

        DataLayoutTalk talk;
        talk.id = PatientComp::kComplaintTalkID;
        talk.nTalks = {"3001|好慢啊", "3002|还要等多久"};
        GameDataManager::talk.Add(talk.id, talk);
        GameDataManager::localization.Add(3001, DataLayoutLocalization{3001, "好慢啊", "So slow!"});
        GameDataManager::localization.Add(3002, DataLayoutLocalization{3002, "还要等多久", "How much longer?"});

        DataLayoutTrain level1;
        level1.id = 1;
        level1.exp = 40;
        level1.time = 300;
        GameDataManager::train.Add(level1.id, level1);
    }

    // ---- save ----

    game::BuildInfo& AddBuild(int id, std::vector<int> staffs, std::vector<int> equips = {}) {
        return SaveBuild(id, game::BuildingState::Built, std::move(equips), std::move(staffs));
    }

    // ---- the hospital ----

    // A patient made at `at` and handed to the reception desk, as spawning does.
    int SpawnPatient(int disease, Vector3 at = Vector3(-12.f, 0.f, -12.f), bool toDesk = true) {
        return SpawnPatientAt(disease, at, toDesk ? kDesk : -1);
    }

    game::PatientComp* Patient(int uid) const {
        engine::GameObject* go = Pawn(uid);
        return go ? go->GetComponent<game::PatientComp>() : nullptr;
    }
    game::BuildComp* Dept(int id) const {
        engine::GameObject* go = BuildObject(id);
        return go ? go->GetComponent<game::BuildComp>() : nullptr;
    }
    // The world views open under UIRoot3D with the template name `name`.
    std::vector<engine::GameObject*> Views(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (auto& child : uiRoot3D->children())
            if (child->name() == name && !child->IsDestroying()) out.push_back(child.get());
        return out;
    }
};

}  // namespace flow_tests
