// Fixture of the cure-flow tests: a small hospital on a walkable floor (the
// templates of tests/assets/Simulation/Flow), hand-made tables, a save held
// by the test, the actor and building managers, and helpers to spawn
// patients and follow them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/boot/GlobalProfile.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveWriter.h"
#include "game/data/Util.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SimulationLinks.h"
#include "tests/support/TestWorld.h"

namespace flow_tests {

using engine::Vector3;
using game::PatientState;

class FlowWorld : public testing_support::TestWorld {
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

    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({std::string(HR_TEST_ASSET_DIR) + "/Simulation/Flow"});
        engine::Resources::ClearCache();
        game::Util::loadedRes.clear();
        game::Util::specialPathPos.clear();
        game::UIManager::loaded3DViews.clear();
        game::UIManager::uiRoot3D.reset();
        game::RegisterGameClasses();
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        game::EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::GameDataManager::ClearTables();
        game::RestStaffComp::RestNum = 0;
        game::BuildComp::wardBeds = nullptr;
        FillTables();
        save = std::make_unique<game::PlayerDataManager>();
        game::PlayerDataManager::instance = save.get();
        game::SimulationLinks::Reset();
        game::SimulationLinks::addCoinMoney = &game::CoinComp::AddMoney;

        profile = engine::GameObject::Create("Profile")->AddComponent<game::GlobalProfile>();
        profile->patientSpeed = 4.f;
        profile->spawnClientPoint = {Vector3(-12.f, 0.f, -12.f), Vector3(12.f, 0.f, -12.f), Vector3(0.f, 0.f, -15.f)};

        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(0.f, -0.1f, 0.f));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40.f, 0.2f, 40.f));
        floor->AddComponent<engine::NavMeshSurface>();
        ASSERT_TRUE(engine::NavMesh::Build());

        uiRoot3D = engine::GameObject::Create("UIRoot3D");
        engine::GameObject* points = engine::GameObject::Create("XiuXiDianWei");
        Point(points, "Wait01", Vector3(-6.f, 0.f, 6.f));
        Point(points, "Wait02", Vector3(-6.f, 0.f, 9.f));
        Point(points, "Wait03", Vector3(-3.f, 0.f, 9.f));
        Point(points, "Stroll01", Vector3(6.f, 0.f, -6.f));
        Point(points, "Stroll02", Vector3(8.f, 0.f, -6.f));

        AddBuild(kDesk, {kDeskDoctor});
        AddBuild(kClinic, {kClinicDoctor});
        AddStaff(kDeskDoctor, kDeskDoctorRow, kDesk, 20);
        AddStaff(kClinicDoctor, kClinicDoctorRow, kClinic, 5).Nurses = {kClinicNurse};
        AddStaff(kClinicNurse, kNurseRow, kClinic, 20).doctorUID = kClinicDoctor;
    }

    void TearDown() override {
        // The log explains most failures of a walk or a cure.
        if (HasFailure())
            for (const std::string& line : logLines()) std::cerr << "  log: " << line << "\n";
        // The scene goes while the save still exists, and the store is
        // flushed while the application still knows its folder.
        engine::World::Reset();
        game::SaveWriter::Shutdown();
        engine::PlayerPrefs::Shutdown();
        TestWorld::TearDown();
        game::SimulationLinks::Reset();
        game::BuildComp::wardBeds = nullptr;
        game::PlayerDataManager::links = {};
        game::PlayerDataManager::instance = nullptr;
        save.reset();
        game::GameDataManager::ClearTables();
        game::EventManager::allEvent.clear();
    }

    // ---- tables ----

    static void FillTables() {
        using namespace game;
        auto staff = [](int id, int type, const char* model, const char* action, float goldUp, float timeDown,
                        int vit) {
            DataLayoutStaff s;
            s.id = id;
            s.levelID = id / 1000;
            s.level = id % 1000;
            s.type = type;
            s.model = model;
            s.action = action;
            s.star = 1;
            s.VIT = vit;
            s.exp = 1000;
            s.goldUp = goldUp;
            s.timeDown = timeDown;
            s.specialPath = {21};
            GameDataManager::staff.Add(id, s);
        };
        staff(kClinicDoctorRow, 1, "Model/Doctor", "DoctorComp", 1.2f, 0.8f, 5);
        staff(kDeskDoctorRow, 1, "Model/Doctor", "DoctorComp", 1.f, 1.f, 20);
        staff(kNurseRow, 2, "Model/Nurse", "YSHuShiComp", 1.1f, 1.f, 20);

        auto client = [](int id, std::vector<int> paths) {
            DataLayoutClient c;
            c.id = id;
            c.model = "Model/Patient";
            c.action = "PatientComp";
            c.specialPath = std::move(paths);
            GameDataManager::client.Add(id, c);
        };
        client(kClient, {1});
        client(kShortPathClient, {1, 2});
        client(5, {1});

        auto path = [](int id, std::vector<std::string> names, int isRandom) {
            DataLayoutSpecialPath p;
            p.id = id;
            p.path = std::move(names);
            p.isRandom = isRandom;
            GameDataManager::specialPath.Add(id, p);
        };
        path(1, {"Wait01", "Wait02", "Wait03"}, 0);
        path(2, {"Wait01", "Wait02", "Wait03"}, 1);
        path(21, {"Stroll01", "Stroll02"}, 0);

        auto disease = [](int id, std::vector<int> road, std::vector<float> time) {
            DataLayoutDiseases d;
            d.id = id;
            d.exp = 5;
            d.action = "DiseaseComp";
            d.clients = {kClient};
            d.buildPath = std::move(road);
            d.time = std::move(time);
            GameDataManager::diseases.Add(id, d);
        };
        disease(kTwoSteps, {100, 200}, {2.f, 10.f});
        disease(kDeskOnly, {100}, {1.f});
        disease(kUnbuiltStep, {100, 300}, {1.f, 5.f});
        disease(kLying, {100, 400}, {1.f, 3.f});
        disease(kDeskTwice, {100, 100}, {1.f, 1.f});

        auto build = [](int id, int area, const char* model, int timeGold, Vector3 at) {
            DataLayoutBuild b;
            b.id = id;
            b.area = area;
            b.lockModel = model;
            b.unlockModel = model;
            b.action = "BuildComp";
            b.timeGold = timeGold;
            b.position = {at.x, at.y, at.z};
            b.staffPos = {"StaffPos1"};
            b.nursePos = {"NursePos1"};
            b.patientPos = {"PatientPos1"};
            b.moenyPos = {"MoneyPos1"};
            b.quenePos = {"QueuePos1", "QueuePos2"};
            GameDataManager::build.Add(id, b);
            return &GameDataManager::build.at(id);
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

        DataLayoutTrain level1;
        level1.id = 1;
        level1.exp = 40;
        level1.time = 300;
        GameDataManager::train.Add(level1.id, level1);
    }

    // ---- save ----

    game::BuildInfo& AddBuild(int id, std::vector<int> staffs, std::vector<int> equips = {}) {
        game::BuildInfo bi(id, game::BuildingState::Built);
        bi.staffs = std::move(staffs);
        bi.equips = std::move(equips);
        return save->buildInfoDict.Set(id, bi);
    }
    game::StaffInfo& AddStaff(int uid, int row, int buildID, int energy) {
        game::StaffInfo si(uid, row, 0, true, buildID, energy, 0, false, 0, 0, -1);
        return save->staffInfoDict.Set(uid, si);
    }
    game::StaffInfo& Staff(int uid) { return save->staffInfoDict.at(uid); }

    // ---- the hospital ----

    // The actor and building managers, as the game scene starts them.
    void StartHospital() {
        managers = engine::GameObject::Create("Managers");
        actors = managers->AddComponent<game::ActorManager>();
        actors->InitManager();
        builds = managers->AddComponent<game::BuildManager>();
        builds->InitManager();
    }

    // A patient made at `at` and handed to the reception desk, as spawning does.
    int SpawnPatient(int disease, Vector3 at = Vector3(-12.f, 0.f, -12.f), bool toDesk = true) {
        engine::GameObject* go = actors->CreateClientByDiseaseID(disease, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        EXPECT_NE(go, nullptr);
        if (!go) return -1;
        int uid = go->GetComponent<game::PatientComp>()->GetUID();
        if (toDesk) game::EventManager::CallEvent(game::GameEventType::AddPatientToBuild, uid, kDesk);
        return uid;
    }

    engine::GameObject* Pawn(int uid) const { return actors->GetPawn(uid); }
    game::PatientComp* Patient(int uid) const {
        engine::GameObject* go = Pawn(uid);
        return go ? go->GetComponent<game::PatientComp>() : nullptr;
    }
    game::BuildComp* Dept(int id) const {
        engine::GameObject* go = builds->GetBuild(id);
        return go ? go->GetComponent<game::BuildComp>() : nullptr;
    }
    engine::Transform* DeptNode(int id, const std::string& path) const {
        engine::GameObject* go = builds->GetBuild(id);
        return go ? go->transform()->Find(path) : nullptr;
    }
    // The animator's "CurrState" of a figure, -1 without one.
    static int AnimOf(engine::GameObject* go) {
        auto* a = go ? go->GetComponent<engine::Animator>() : nullptr;
        return a ? a->GetInteger("CurrState") : -1;
    }
    // Within `d` metres of each other on the floor.
    static bool Near(Vector3 a, Vector3 b, float d) {
        return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z)) < d;
    }

    // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }

    // Coin piles of a department, and what each holds.
    std::vector<int> PileAmounts(int room) const {
        std::vector<int> out;
        auto it = actors->coins.find(room);
        if (it == actors->coins.end()) return out;
        for (auto& pile : it->second) out.push_back(Amount(pile.get()));
        return out;
    }
    static int Amount(engine::GameObject* pile) {
        auto* coin = pile ? pile->GetComponent<game::CoinComp>() : nullptr;
        return coin ? coin->moneyNum : -1;
    }
    // The world views open under UIRoot3D with the template name `name`.
    std::vector<engine::GameObject*> Views(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (auto& child : uiRoot3D->children())
            if (child->name() == name && !child->IsDestroying()) out.push_back(child.get());
        return out;
    }

    std::unique_ptr<game::PlayerDataManager> save;
    game::GlobalProfile* profile = nullptr;
    engine::GameObject* uiRoot3D = nullptr;
    engine::GameObject* managers = nullptr;
    game::ActorManager* actors = nullptr;
    game::BuildManager* builds = nullptr;

private:
    static void Point(engine::GameObject* parent, const std::string& name, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        go->transform()->SetPosition(at);
    }
};

}  // namespace flow_tests
