// Fixture of the actor, building and disease tests: the small scene templates
// of tests/assets/Simulation/Scene (shipped assets behind them, for the
// views), small hand-made tables, and the simulation's links plugged into
// recorders.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/ActionObject.h"
#include "game/data/GameDataManager.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseManager.h"
#include "game/simulation/SimulationLinks.h"
#include "tests/game/simulation/HospitalWorld.h"

namespace sim_tests {

// A behaviour that a table can name: remembers how it was set up and tapped.
class SimTestAction : public engine::Behaviour, public game::ActionObject {
public:
    // The name under which RegisterTestClasses registers the class and by which the table rows
    // below ask for it.
    static constexpr const char* kClassName = "SimTestAction";
    // Stays -1 until InitComp, so a component that was added but never set up can be told from one
    // that was.
    int uid = -1;
    int id = -1;
    // A counter rather than a flag, so that a second InitComp on the same component shows as 2.
    int inits = 0;
    int hits = 0;
    void InitComp(int UniqueneID, int ID) override {
        uid = UniqueneID;
        id = ID;
        ++inits;
    }
    void OnHit() override { ++hits; }
    int GetUID() override { return uid; }
};

// A registered behaviour that is neither an ActionObject nor a DiseaseObject.
class SimTestPlain : public engine::Behaviour {
public:
    // Rows that name this class find it in the registry but get no InitComp or OnHit from it:
    // staff 1010, client 6, collectible 2, disease 1099 and building 4.
    static constexpr const char* kClassName = "SimTestPlain";
};

// The shared coin pile stand-in; the actor tests read piles through it.
using SimTestCoin = sim_support::StandInCoin;

// The tables hold good rows next to rows that are odd in one column, so each failure can be tested
// apart. Tests put buildings and staff in the save with AddBuild and AddStaff, then call
// StartManagers to bring the hospital up. What the simulation reports through its links ends up in
// the recorder fields at the bottom.
class SimWorld : public sim_support::HospitalWorld {
protected:
    // Building ids of the test table.
    static constexpr int kDesk = 1;       // area 100, SimTestAction, equipment types 101 and 102
    // Both clinics share area 200, so a choice by area has two candidates here.
    static constexpr int kClinicA = 2;    // area 200
    static constexpr int kClinicB = 3;    // area 200
    static constexpr int kPlainDept = 4;  // area 300, action is no ActionObject
    static constexpr int kNoModel = 5;    // area 400, built model missing
    static constexpr int kGarden = 6;     // area 500, SubBuildComp

    // Disease 1001 has the same number; staff and diseases are separate tables, so the two do not
    // clash.
    static constexpr int kDoctor = 1001;
    static constexpr int kNurse = 11016;

    SimWorld()
        : HospitalWorld({std::string(HR_TEST_ASSET_DIR) + "/Simulation/Scene", HR_ASSET_DIR, HR_GENERATED_ASSET_DIR}) {}

    void SetUp() override {
        HospitalWorld::SetUp();
        RegisterTestClasses();
        // The links are static but these lambdas hold `this`, so they may be called only while the
        // fixture lives.
        game::SimulationLinks::addPatientCount = [this](int delta) { patientCount += delta; };
        game::SimulationLinks::updateRedNode = [this](const std::string& name, int value) { redNodes[name] = value; };
        game::SimulationLinks::addCoinMoney = [this](engine::GameObject* pile, int amount) {
            topUps.emplace_back(pile, amount);
            if (auto* coin = pile->GetComponent<SimTestCoin>()) coin->moneyNum += amount;
        };
    }

    static void RegisterTestClasses() {
        using engine::ComponentRegistry;
        // The registry outlives a single test while SetUp runs for each one, hence the check
        // before registering.
        if (!ComponentRegistry::Has(SimTestAction::kClassName))
            ComponentRegistry::Register<SimTestAction>(SimTestAction::kClassName);
        if (!ComponentRegistry::Has(SimTestPlain::kClassName))
            ComponentRegistry::Register<SimTestPlain>(SimTestPlain::kClassName);
    }

    // ---- tables ----

    void FillTables() override {
        using namespace game;
        using namespace sim_support;
        auto staff = [](int id, int type, const char* model, const char* action) {
            StaffRow(id, type, model, action).exp = 30;
        };
        staff(kDoctor, 1, "Model/Staff/doctor", "SimTestAction");
        staff(1002, 1, "Model/Staff/doctor", "SimTestAction");
        staff(kNurse, 2, "Model/Staff/nurse", "SimTestAction");
        // The last three rows each differ from a working doctor in one column: 1009 in the model,
        // 1010 in naming a class that is no ActionObject, 1011 in naming no class.
        staff(1009, 1, "Model/Staff/none", "SimTestAction");
        staff(1010, 1, "Model/Staff/doctor", "SimTestPlain");
        staff(1011, 1, "Model/Staff/doctor", "");

        // Clients 1 to 5 are alike except for the id; 6 and 7 differ from them in the class and in
        // the model.
        for (int id = 1; id <= 5; ++id) ClientRow(id, "Model/Client/patient", "SimTestAction", {1});
        ClientRow(6, "Model/Client/patient", "SimTestPlain", {1});
        ClientRow(7, "Model/Client/none", "SimTestAction", {1});

        auto collect = [](int id, const char* model, const char* action) {
            DataLayoutCollect c;
            c.id = id;
            c.model = model;
            c.action = action;
            GameDataManager::collect.Add(id, c);
        };
        // Both items use the same model, so a different outcome can only come from the class.
        collect(1, "Item/MedKit", "SimTestAction");
        collect(2, "Item/MedKit", "SimTestPlain");

        // Every disease gets area 100, which is the desk's. The name has the form of a text id, a
        // bar and a Chinese text; id 2401 has no localization row in this table.
        auto disease = [](int id, const char* action, std::vector<int> clients) {
            DiseaseRow(id, action, std::move(clients), {100}, {1.f}).name = "2401|病";
        };
        disease(1001, "DiseaseComp", {1, 2, 3});
        // The class name is built from the id, so 1004 asks for "Disease1004Comp". The temporary
        // string lives until the call returns, which is long enough for c_str().
        for (int id : {1004, 1005, 1010, 1015, 1025, 1030, 1035, 1047, 1050, 1052, 1060})
            disease(id, ("Disease" + std::to_string(id) + "Comp").c_str(), {1});
        // One odd column each: 1097 names no class, 1098 has no clients, 1099 names a class that
        // is no DiseaseObject.
        disease(1097, "", {2});
        disease(1098, "DiseaseComp", {});
        disease(1099, "SimTestPlain", {2});

        // The x position is ten times the id, so kClinicA stands at (20, 0, 5) and neighbours are
        // 10 apart.
        auto build = [](int id, int area, const char* unlockModel, const char* action) {
            DataLayoutBuild& b =
                BuildRow(id, area, unlockModel, action, engine::Vector3(static_cast<float>(id) * 10.f, 0.f, 5.f));
            b.name = "9001|花园";
            b.lockModel = "Model/Build/lock";
            b.reputationTotal = 40;
            b.rotation = {0.f, 90.f, 0.f};
            b.floorChildName = {"Floor", "self"};
            b.floorMaterials = {"Mat/floor_0", "Mat/floor_1", "Mat/floor_2", "Mat/floor_3"};
            b.staffPos = {"StaffPos1", "StaffPos2"};
            b.nursePos = {"NursePos1", "NursePos2"};
            b.equipment = {101, 102};
        };
        build(kDesk, 100, "Model/Build/dept", "SimTestAction");
        build(kClinicA, 200, "Model/Build/dept", "SimTestAction");
        build(kClinicB, 200, "Model/Build/dept", "SimTestAction");
        build(kPlainDept, 300, "Model/Build/dept", "SimTestPlain");
        build(kNoModel, 400, "Model/Build/none", "SimTestAction");
        build(kGarden, 500, "Model/Build/dept", "SubBuildComp");

        // An id is the equipment type followed by a three-digit level: 101003 is type 101, level
        // 3. Types 103 and 104 are in no building's equipment list; 103001 has no place name and
        // 104001 uses another model.
        auto equipment = [](int id, const char* ePos, int reputation, const char* model = "Model/Equip/box") {
            EquipmentRow(id, model, "SimTestAction", ePos).reputation = reputation;
        };
        equipment(101001, "EPos1", 4);
        equipment(101002, "EPos1", 6);
        equipment(101003, "EPos1", 10);
        equipment(102001, "EPos2", 6);
        equipment(102002, "EPos2", 8);
        equipment(103001, "", 2);
        equipment(104001, "EPos1", 2, "Model/Equip/none");

        // The Chinese text equals the part after the bar in the buildings' names, so only the
        // English one shows whether the text was looked up by its id.
        DataLayoutLocalization garden;
        garden.id = 9001;
        garden.CH = "花园";
        garden.EN = "Garden";
        GameDataManager::localization.Add(garden.id, garden);
    }

    // ---- save ----

    game::BuildInfo& AddBuild(int id, game::BuildingState state, std::vector<int> equips = {},
                              std::vector<int> staffs = {}) {
        return SaveBuild(id, state, std::move(equips), std::move(staffs));
    }
    game::StaffInfo& AddStaff(int uid, int staffID, int buildID, std::vector<int> nurses = {}) {
        // The base must be named: this method hides the base's AddStaff, and with the nurses
        // defaulted an unqualified call would call itself without end.
        game::StaffInfo& si = HospitalWorld::AddStaff(uid, staffID, buildID);
        si.Nurses = std::move(nurses);
        return si;
    }

    // ---- managers, in GameManager's order ----

    void StartManagers() {
        StartActors();
        diseases = managers->AddComponent<game::DiseaseManager>();
        diseases->InitManager();
        StartBuilds();
    }

    // A null root gives null instead of a crash, so a missing object shows up in the test's own
    // check.
    static engine::Transform* Node(engine::GameObject* root, const std::string& path) {
        return root ? root->transform()->Find(path) : nullptr;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds 1, and an empty text
    // matches every line.
    static int CountLog(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    // Null until StartManagers has run.
    game::DiseaseManager* diseases = nullptr;

    // The sum of all reported changes, so it falls again when a negative delta comes in.
    int patientCount = 0;
    // Keeps only the latest value for each name.
    std::map<std::string, int> redNodes;
    // Every call in its order, repeated piles included.
    std::vector<std::pair<engine::GameObject*, int>> topUps;
};

}  // namespace sim_tests
