// Base of the simulation fixtures: the engine headless on the fixture's asset
// roots with the game's classes, a clean store and empty tables that the
// fixture fills, a save record held by the test, and the helpers every
// fixture starts the managers, lays the floor, spawns and follows with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ActionObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveWriter.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SimulationLinks.h"
#include "tests/support/TestWorld.h"

namespace sim_support {

// Stands in for the coin pile behaviour while the game has none registered:
// like it, it is initialised with (room id, coins) and answers the room id.
class StandInCoin : public engine::Behaviour, public game::ActionObject {
public:
    int roomid = -1;
    int moneyNum = 0;
    void InitComp(int UniqueneID, int ID) override {
        roomid = UniqueneID;
        moneyNum = ID;
    }
    void OnHit() override {}
    int GetUID() override { return roomid; }
};

// ---- table rows: the fields all fixtures fill alike; callers set the rest ----

// Level id and level come from the id (type * 1000 + level), as in the game's tables.
inline game::DataLayoutStaff& StaffRow(int id, int type, const char* model, const char* action) {
    game::DataLayoutStaff s;
    s.id = id;
    s.levelID = id / 1000;
    s.level = id % 1000;
    s.type = type;
    s.model = model;
    s.action = action;
    s.star = 1;
    s.VIT = 20;
    s.exp = 1000;  // far off, so nobody levels up unless a test means it
    s.goldUp = 1.f;
    s.timeDown = 1.f;
    game::GameDataManager::staff.Add(id, s);
    return game::GameDataManager::staff.at(id);
}

inline game::DataLayoutClient& ClientRow(int id, const char* model, const char* action, std::vector<int> paths) {
    game::DataLayoutClient c;
    c.id = id;
    c.model = model;
    c.action = action;
    c.specialPath = std::move(paths);
    game::GameDataManager::client.Add(id, c);
    return game::GameDataManager::client.at(id);
}

inline game::DataLayoutSpecialPath& PathRow(int id, std::vector<std::string> names, int isRandom = 0) {
    game::DataLayoutSpecialPath p;
    p.id = id;
    p.path = std::move(names);
    p.isRandom = isRandom;
    game::GameDataManager::specialPath.Add(id, p);
    return game::GameDataManager::specialPath.at(id);
}

// `road`: the department areas in cure order, `time`: seconds at each.
inline game::DataLayoutDiseases& DiseaseRow(int id, const char* action, std::vector<int> clients, std::vector<int> road,
                                            std::vector<float> time) {
    game::DataLayoutDiseases d;
    d.id = id;
    d.action = action;
    d.clients = std::move(clients);
    d.buildPath = std::move(road);
    d.time = std::move(time);
    game::GameDataManager::diseases.Add(id, d);
    return game::GameDataManager::diseases.at(id);
}

// Locked and built alike show `model`.
inline game::DataLayoutBuild& BuildRow(int id, int area, const char* model, const char* action, engine::Vector3 at) {
    game::DataLayoutBuild b;
    b.id = id;
    b.area = area;
    b.lockModel = model;
    b.unlockModel = model;
    b.action = action;
    b.position = {at.x, at.y, at.z};
    game::GameDataManager::build.Add(id, b);
    return game::GameDataManager::build.at(id);
}

// Level id and level come from the id, as for staff.
inline game::DataLayoutEquipment& EquipmentRow(int id, const char* model, const char* action, std::string ePos) {
    game::DataLayoutEquipment e;
    e.id = id;
    e.levelID = id / 1000;
    e.level = id % 1000;
    e.model = model;
    e.action = action;
    e.ePos = std::move(ePos);
    game::GameDataManager::equipment.Add(id, e);
    return game::GameDataManager::equipment.at(id);
}

// ---- the fixture ----

class HospitalWorld : public testing_support::TestWorld {
protected:
    // `roots`: the asset folders, searched in this order.
    explicit HospitalWorld(std::vector<std::string> roots) : roots_(std::move(roots)) {}

    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots(roots_);
        engine::Resources::ClearCache();
        // Statics a previous test in this process may have left behind.
        game::Util::loadedRes.clear();
        game::Util::specialPathPos.clear();
        game::Util::enableLocalization = nullptr;
        game::UIManager::loaded3DViews.clear();
        game::UIManager::uiRoot3D.reset();
        game::RegisterGameClasses();
        if (!engine::ComponentRegistry::Has(game::ActorManager::kCoinBehaviour))
            engine::ComponentRegistry::Register<StandInCoin>(game::ActorManager::kCoinBehaviour);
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
    }

    void TearDown() override {
        // The log explains most failures of a walk or a cure.
        if (HasFailure())
            for (const std::string& line : logLines()) std::cerr << "  log: " << line << "\n";
        // The scene goes while the save and the recorders still exist, and the
        // store is flushed while the application still knows its folder.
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

    // The fixture's hand-made tables, filled before the save is made.
    virtual void FillTables() {}

    // ---- save ----

    game::BuildInfo& SaveBuild(int id, game::BuildingState state, std::vector<int> equips, std::vector<int> staffs) {
        game::BuildInfo bi(id, state);
        bi.equips = std::move(equips);
        bi.staffs = std::move(staffs);
        return save->buildInfoDict.Set(id, bi);
    }
    game::StaffInfo& AddStaff(int uid, int row, int buildID, int energy = 20) {
        game::StaffInfo si(uid, row, 0, true, buildID, energy, 0, false, 0, 0, -1);
        return save->staffInfoDict.Set(uid, si);
    }
    game::BuildInfo& Build(int id) { return save->buildInfoDict.at(id); }
    game::StaffInfo& Staff(int uid) { return save->staffInfoDict.at(uid); }

    // ---- scene ----

    // The patients' tuning, a walkable 40 x 40 m floor, "UIRoot3D" for the
    // world views, and `points` under "XiuXiDianWei", where paths look them up.
    void LayFloor(std::initializer_list<std::pair<const char*, engine::Vector3>> points) {
        using engine::Vector3;
        profile = engine::GameObject::Create("Profile")->AddComponent<game::GlobalProfile>();
        profile->patientSpeed = 4.f;
        profile->spawnClientPoint = {Vector3(-12.f, 0.f, -12.f), Vector3(12.f, 0.f, -12.f), Vector3(0.f, 0.f, -15.f)};

        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(0.f, -0.1f, 0.f));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40.f, 0.2f, 40.f));
        floor->AddComponent<engine::NavMeshSurface>();
        ASSERT_TRUE(engine::NavMesh::Build());

        uiRoot3D = engine::GameObject::Create("UIRoot3D");
        engine::GameObject* parent = engine::GameObject::Create("XiuXiDianWei");
        for (const auto& [name, at] : points)
            engine::GameObject::Create(name, parent->transform())->transform()->SetPosition(at);
    }

    // ---- managers, in GameManager's order ----

    // The actor factory alone, for tests that need no departments.
    void StartActors() {
        managers = engine::GameObject::Create("Managers");
        actors = managers->AddComponent<game::ActorManager>();
        actors->InitManager();
    }
    void StartBuilds() {
        builds = managers->AddComponent<game::BuildManager>();
        builds->InitManager();
    }
    // The actor and building managers, as the game scene starts them.
    void StartHospital() {
        StartActors();
        StartBuilds();
    }

    // ---- following ----

    // A patient made at `at` and handed to department `to` as spawning does;
    // -1 leaves it where it stands.
    int SpawnPatientAt(int disease, engine::Vector3 at, int to) {
        engine::GameObject* go = actors->CreateClientByDiseaseID(disease, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        EXPECT_NE(go, nullptr);
        if (!go) return -1;
        const int uid = go->GetComponent<game::PatientComp>()->GetUID();
        if (to != -1) game::EventManager::CallEvent(game::GameEventType::AddPatientToBuild, uid, to);
        return uid;
    }

    engine::GameObject* Pawn(int uid) const { return actors->GetPawn(uid); }
    engine::GameObject* BuildObject(int id) const { return builds ? builds->GetBuild(id) : nullptr; }
    engine::Transform* DeptNode(int id, const std::string& path) const {
        engine::GameObject* go = BuildObject(id);
        return go ? go->transform()->Find(path) : nullptr;
    }
    // The animator's "CurrState" of a figure, -1 without one.
    static int AnimOf(engine::GameObject* go) {
        auto* a = go ? go->GetComponent<engine::Animator>() : nullptr;
        return a ? a->GetInteger("CurrState") : -1;
    }
    // Within `d` metres of each other on the floor.
    static bool Near(engine::Vector3 a, engine::Vector3 b, float d) {
        return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z)) < d;
    }

    // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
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
    // Whichever pile behaviour is registered; -1 for no pile.
    static int Amount(engine::GameObject* pile) {
        if (!pile) return -1;
        if (auto* coin = pile->GetComponent<game::CoinComp>()) return coin->moneyNum;
        if (auto* coin = pile->GetComponent<StandInCoin>()) return coin->moneyNum;
        return -1;
    }

    std::unique_ptr<game::PlayerDataManager> save;
    game::GlobalProfile* profile = nullptr;
    engine::GameObject* uiRoot3D = nullptr;
    engine::GameObject* managers = nullptr;
    game::ActorManager* actors = nullptr;
    game::BuildManager* builds = nullptr;

private:
    std::vector<std::string> roots_;
};

}  // namespace sim_support
