// Wards and beds: handing out beds in list order, waiting patients, new beds,
// the bed cure and its fee, wards that share bed ids, the way on after a bed,
// and the ward nurses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GlobalProfile.h"
#include "game/core/ActionObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BFHuShiComp.h"
#include "game/simulation/BuildBFComp.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/EquipBCComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SimulationLinks.h"
#include "tests/support/TestWorld.h"

namespace ward_tests {
namespace {

using engine::Vector3;
using game::EventManager;
using E = game::GameEventType;

// Stands in for the coin pile while no pile behaviour is registered.
class WardTestCoin : public engine::Behaviour, public game::ActionObject {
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

// Bed equipment ids: type * 1000 + level.
constexpr int kBed1 = 901001;
constexpr int kBed2 = 902001;
constexpr int kBed3 = 903001;
constexpr int kBed4 = 904001;
constexpr int kBed1Up = 901002;  // bed 1 upgraded

class Ward : public testing_support::TestWorld {
public:
    // Ids the case tables name.
    static constexpr int kDesk = 1;
    static constexpr int kWardA = 20;  // three queue slots
    static constexpr int kWardB = 21;  // six queue slots
    static constexpr int kBareWard = 22;  // no lying points, no coin point
    static constexpr int kTimeGold = 5;

    static constexpr int kClient = 1;
    static constexpr int kNurseRow = 31001;  // goldUp 1.5, timeDown 0.5: a bed ignores both
    static constexpr int kDoctorRow = 1001;
    static constexpr int kDeskDoctor = 101;
    static constexpr int kNurseA = 501;
    static constexpr int kNurseB = 502;

    // Diseases.
    static constexpr int kWard12 = 3001;       // the ward only, 12 s
    static constexpr int kWardShort = 3002;    // the ward only, 4 s
    static constexpr int kWardLong = 3003;     // the ward only, 30 s
    static constexpr int kDeskThenWard = 3004;
    static constexpr int kWardTwice = 3005;    // two ward stays of 3 s

    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({std::string(HR_TEST_ASSET_DIR) + "/Simulation/Ward"});
        engine::Resources::ClearCache();
        game::Util::loadedRes.clear();
        game::Util::specialPathPos.clear();
        game::UIManager::loaded3DViews.clear();
        game::UIManager::uiRoot3D.reset();
        game::RegisterGameClasses();
        if (!engine::ComponentRegistry::Has(game::ActorManager::kCoinBehaviour))
            engine::ComponentRegistry::Register<WardTestCoin>(game::ActorManager::kCoinBehaviour);
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::GameDataManager::ClearTables();
        game::RestStaffComp::RestNum = 0;
        game::BuildComp::wardBeds = nullptr;
        FillTables();
        save = std::make_unique<game::PlayerDataManager>();
        game::PlayerDataManager::instance = save.get();
        game::SimulationLinks::Reset();

        auto* profile = engine::GameObject::Create("Profile")->AddComponent<game::GlobalProfile>();
        profile->patientSpeed = 4.f;
        profile->spawnClientPoint = {Vector3(-12.f, 0.f, -12.f), Vector3(12.f, 0.f, -12.f), Vector3(0.f, 0.f, -15.f)};

        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(0.f, -0.1f, 0.f));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40.f, 0.2f, 40.f));
        floor->AddComponent<engine::NavMeshSurface>();
        ASSERT_TRUE(engine::NavMesh::Build());
        uiRoot3D = engine::GameObject::Create("UIRoot3D");
        engine::GameObject* points = engine::GameObject::Create("XiuXiDianWei");
        engine::GameObject::Create("Wait01", points->transform())->transform()->SetPosition(Vector3(-8.f, 0.f, 8.f));
        engine::GameObject::Create("Wait02", points->transform())->transform()->SetPosition(Vector3(-8.f, 0.f, 10.f));

        recorder = engine::GameObject::Create("Recorder");
        EventManager::BindEvent(E::CallPatientToBC, recorder,
                                [this](int p, int b, int e) { bedCalls.emplace_back(p, b, e); });
        EventManager::BindEvent(E::CallPatientToQuene, recorder, [this](int p, engine::Transform* t) {
            waitCalls.emplace_back(p, t ? t->gameObject()->name() : "?");
        });
        EventManager::BindEvent(E::CallPatientToRest, recorder, [this](int p) { waitCalls.emplace_back(p, "walk"); });
        EventManager::BindEvent(E::CallBCCureFinish, recorder,
                                [this](int p, int b, int e) { finished.emplace_back(p, b, e); });
        EventManager::BindEvent(E::PatientCureSucceed, recorder, [this](int p) { cured.push_back(p); });
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : logLines()) std::cerr << "  log: " << line << "\n";
        TestWorld::TearDown();
        game::SimulationLinks::Reset();
        game::BuildComp::wardBeds = nullptr;
        game::PlayerDataManager::links = {};
        game::PlayerDataManager::instance = nullptr;
        save.reset();
        game::GameDataManager::ClearTables();
        EventManager::allEvent.clear();
        engine::PlayerPrefs::Shutdown();
    }

    static void FillTables() {
        using namespace game;
        auto staff = [](int id, int type, const char* model, const char* action) {
            DataLayoutStaff s;
            s.id = id;
            s.levelID = id / 1000;
            s.level = id % 1000;
            s.type = type;
            s.model = model;
            s.action = action;
            s.star = 1;
            s.VIT = 20;
            s.exp = 1000;
            s.goldUp = 1.5f;
            s.timeDown = 0.5f;
            s.specialPath = {1};
            GameDataManager::staff.Add(id, s);
        };
        staff(kNurseRow, 3, "Model/Nurse", "BFHuShiComp");
        staff(kDoctorRow, 1, "Model/Doctor", "DoctorComp");
        GameDataManager::staff.at(kDoctorRow).goldUp = 1.f;
        GameDataManager::staff.at(kDoctorRow).timeDown = 1.f;

        DataLayoutClient c;
        c.id = kClient;
        c.model = "Model/Patient";
        c.action = "PatientComp";
        c.specialPath = {1};
        GameDataManager::client.Add(c.id, c);
        DataLayoutSpecialPath path;
        path.id = 1;
        path.path = {"Wait01", "Wait02"};
        GameDataManager::specialPath.Add(path.id, path);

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
        disease(kWard12, {900}, {12.f});
        disease(kWardShort, {900}, {4.f});
        disease(kWardLong, {900}, {30.f});
        disease(kDeskThenWard, {100, 900}, {1.f, 12.f});
        disease(kWardTwice, {900, 900}, {3.f, 3.f});

        for (int type : {901, 902, 903, 904}) {
            DataLayoutEquipment e;
            e.id = type * 1000 + 1;
            e.levelID = type;
            e.level = 1;
            e.area = 900;
            e.model = "Model/Bed";
            e.action = "EquipBCComp";
            e.ePos = "BedPos" + std::to_string(type - 900);
            GameDataManager::equipment.Add(e.id, e);
            e.id = type * 1000 + 2;
            e.level = 2;
            GameDataManager::equipment.Add(e.id, e);
        }

        DataLayoutBuild desk;
        desk.id = kDesk;
        desk.area = 100;
        desk.lockModel = desk.unlockModel = "Model/Dept";
        desk.action = "BuildComp";
        desk.timeGold = 1;
        desk.position = {-12.f, 0.f, 0.f};
        desk.staffPos = {"StaffPos1"};
        desk.patientPos = {"PatientPos1"};
        desk.moenyPos = {"MoneyPos1"};
        desk.quenePos = {"QueuePos1", "QueuePos2"};
        GameDataManager::build.Add(desk.id, desk);

        auto ward = [](int id, const char* model, float z, std::vector<std::string> slots) {
            DataLayoutBuild b;
            b.id = id;
            b.area = 900;
            b.lockModel = b.unlockModel = model;
            b.action = "BuildBFComp";
            b.timeGold = kTimeGold;
            b.position = {0.f, 0.f, z};
            b.equipment = {901, 902, 903, 904, 905};
            b.staffPos = {"BedNursePos1", "BedNursePos2", "BedNursePos3", "BedNursePos4"};
            b.patientPos = {"BedPatientPos1", "BedPatientPos2", "BedPatientPos3", "BedPatientPos4"};
            b.iPos = {"BedLiePos1", "BedLiePos2", "BedLiePos3", "BedLiePos4"};
            b.moenyPos = {"MoneyPos1"};
            b.quenePos = std::move(slots);
            GameDataManager::build.Add(id, b);
        };
        ward(kWardA, "Model/Ward", 0.f, {"QueuePos1", "QueuePos2", "QueuePos3"});
        ward(kWardB, "Model/Ward", 10.f,
             {"QueuePos1", "QueuePos2", "QueuePos3", "QueuePos4", "QueuePos5", "QueuePos6"});
        ward(kBareWard, "Model/BareWard", -10.f, {"QueuePos1"});
    }

    game::BuildInfo& AddBuild(int id, std::vector<int> equips, std::vector<int> staffs = {}) {
        game::BuildInfo bi(id, game::BuildingState::Built);
        bi.equips = std::move(equips);
        bi.staffs = std::move(staffs);
        return save->buildInfoDict.Set(id, bi);
    }
    void AddStaff(int uid, int row, int buildID) {
        save->staffInfoDict.Set(uid, game::StaffInfo(uid, row, 0, true, buildID, 20, 0, false, 0, 0, -1));
    }

    void StartHospital() {
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        actors = managers->AddComponent<game::ActorManager>();
        actors->InitManager();
        builds = managers->AddComponent<game::BuildManager>();
        builds->InitManager();
    }

    // A patient beside the wards, handed to `ward` when one is given.
    int SpawnPatient(int disease, int ward = -1, Vector3 at = Vector3(10.f, 0.f, -5.f)) {
        engine::GameObject* go = actors->CreateClientByDiseaseID(disease, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        EXPECT_NE(go, nullptr);
        if (!go) return -1;
        const int uid = go->GetComponent<game::PatientComp>()->GetUID();
        if (ward != -1) EventManager::CallEvent(E::AddPatientToBuild, uid, ward);
        return uid;
    }

    game::BuildBFComp* WardOf(int id) const {
        engine::GameObject* go = builds->GetBuild(id);
        return go ? go->GetComponent<game::BuildBFComp>() : nullptr;
    }
    game::EquipBCComp* BedOf(int ward, int bed) const {
        auto it = builds->equips.find(ward);
        if (it == builds->equips.end()) return nullptr;
        const engine::Ref<engine::GameObject>* go = it->second.find(bed);
        return go && go->get() ? go->get()->GetComponent<game::EquipBCComp>() : nullptr;
    }
    engine::Transform* Node(int ward, const std::string& path) const {
        engine::GameObject* go = builds->GetBuild(ward);
        return go ? go->transform()->Find(path) : nullptr;
    }
    engine::GameObject* Pawn(int uid) const { return actors->GetPawn(uid); }
    static int AnimOf(engine::GameObject* go) {
        auto* a = go ? go->GetComponent<engine::Animator>() : nullptr;
        return a ? a->GetInteger("CurrState") : -1;
    }
    static bool Near(Vector3 a, Vector3 b, float d) {
        return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z)) < d;
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // Coins in each pile of a room, whichever pile behaviour is registered.
    std::vector<int> PileAmounts(int room) const {
        std::vector<int> out;
        auto it = actors->coins.find(room);
        if (it == actors->coins.end()) return out;
        for (auto& pile : it->second) {
            engine::GameObject* go = pile.get();
            if (!go) continue;
            if (auto* c = go->GetComponent<game::CoinComp>()) out.push_back(c->moneyNum);
            else if (auto* t = go->GetComponent<WardTestCoin>()) out.push_back(t->moneyNum);
        }
        return out;
    }
    bool BedCalled(int p, int ward, int bed) const {
        return std::find(bedCalls.begin(), bedCalls.end(), std::make_tuple(p, ward, bed)) != bedCalls.end();
    }
    // What a patient was last told to wait at: a slot name or "walk"; "" when never.
    std::string LastWait(int p) const {
        for (auto it = waitCalls.rbegin(); it != waitCalls.rend(); ++it)
            if (it->first == p) return it->second;
        return "";
    }

    std::unique_ptr<game::PlayerDataManager> save;
    engine::GameObject* uiRoot3D = nullptr;
    engine::GameObject* recorder = nullptr;
    game::ActorManager* actors = nullptr;
    game::BuildManager* builds = nullptr;
    std::vector<std::tuple<int, int, int>> bedCalls;
    std::vector<std::pair<int, std::string>> waitCalls;
    std::vector<std::tuple<int, int, int>> finished;
    std::vector<int> cured;
};

// ------------------------------------------------------------- handing out beds

struct FreesFirst {
    const char* name;
    int firstDisease;   // gets bed 2: the later bed type fills first
    int secondDisease;  // gets bed 1
    int bedForThird;
};

void PrintTo(const FreesFirst& c, std::ostream* os) { *os << c.name; }

class WardTwoBeds : public Ward, public testing::WithParamInterface<FreesFirst> {};

TEST_P(WardTwoBeds, TheFirstTwoGetBedsAndTheThirdGetsWhicheverFreesFirst) {
    const FreesFirst& c = GetParam();
    AddBuild(kWardA, {kBed1, kBed2});
    StartHospital();
    const int p1 = SpawnPatient(c.firstDisease, kWardA);
    const int p2 = SpawnPatient(c.secondDisease, kWardA);
    const int p3 = SpawnPatient(kWardLong, kWardA);
    EXPECT_TRUE(BedCalled(p1, kWardA, kBed2));
    EXPECT_TRUE(BedCalled(p2, kWardA, kBed1));
    EXPECT_EQ(bedCalls.size(), 2u);
    // Two beds: list position 2 waits in the slot at index 1.
    EXPECT_EQ(LastWait(p3), "QueuePos2");
    EXPECT_EQ(Pawn(p3)->GetComponent<game::PatientComp>()->patientState, game::PatientState::Quene);

    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 40.0));
    EXPECT_EQ(std::get<2>(finished[0]), c.bedForThird);
    EXPECT_TRUE(BedCalled(p3, kWardA, c.bedForThird));
    ASSERT_TRUE(RunUntil([&] { return BedOf(kWardA, c.bedForThird)->Curing(); }, 10.0));
    EXPECT_EQ(BedOf(kWardA, c.bedForThird)->currPatientUID, p3);
    game::BuildBFComp* ward = WardOf(kWardA);
    EXPECT_EQ(ward->patientsList.size(), 2u);
    EXPECT_EQ(*ward->BCPatients.find(c.bedForThird), p3);
}

INSTANTIATE_TEST_SUITE_P(Cases, WardTwoBeds,
                         testing::Values(FreesFirst{"Bed2FreesFirst", Ward::kWardShort, Ward::kWardLong, kBed2},
                                         FreesFirst{"Bed1FreesFirst", Ward::kWardLong, Ward::kWardShort, kBed1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ward, ANewBedGoesAtOnceToTheFirstWaitingPatient) {
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p1 = SpawnPatient(kWardLong, kWardA);
    const int p2 = SpawnPatient(kWardLong, kWardA);
    const int p3 = SpawnPatient(kWardLong, kWardA);
    EXPECT_TRUE(BedCalled(p1, kWardA, kBed1));
    EXPECT_EQ(LastWait(p2), "QueuePos1");
    EXPECT_EQ(LastWait(p3), "QueuePos2");

    save->buildInfoDict.at(kWardA).equips.push_back(kBed3);
    builds->UpdateEquipment(kWardA, false);
    // Another ward's change is not this ward's business.
    EventManager::CallEvent(E::BuildInfoChanges, kWardB);
    EXPECT_EQ(bedCalls.size(), 1u);

    EventManager::CallEvent(E::BuildInfoChanges, kWardA);
    EXPECT_TRUE(BedCalled(p2, kWardA, kBed3));
    EXPECT_EQ(bedCalls.size(), 2u);
    EXPECT_EQ(WardOf(kWardA)->GetBCNum(), 2);
    // Still the third in the list: two beds send position 2 to slot index 1.
    EXPECT_EQ(LastWait(p3), "QueuePos2");
    ASSERT_TRUE(RunUntil([&] { return BedOf(kWardA, kBed3)->Curing(); }, 10.0));
    EXPECT_EQ(BedOf(kWardA, kBed3)->currPatientUID, p2);
}

struct FourBeds {
    const char* name;
    int ward;
    std::vector<std::string> waits;  // of the 5th, 6th, ... patient
};

void PrintTo(const FourBeds& c, std::ostream* os) { *os << c.name; }

class WardFourBeds : public Ward, public testing::WithParamInterface<FourBeds> {};

TEST_P(WardFourBeds, TheQueueOrTheWalkFollowsTheListPosition) {
    const FourBeds& c = GetParam();
    AddBuild(c.ward, {kBed1, kBed2, kBed3, kBed4});
    StartHospital();
    // Patients the ward lists but that are not in the scene: only the calls count.
    const int beds = 4;
    for (int i = 0; i < beds + static_cast<int>(c.waits.size()); ++i)
        EventManager::CallEvent(E::AddPatientToBuild, 9000 + i, c.ward);
    // Beds in list order, from the last bed type to the first.
    EXPECT_EQ(bedCalls, (std::vector<std::tuple<int, int, int>>{{9000, c.ward, kBed4},
                                                                 {9001, c.ward, kBed3},
                                                                 {9002, c.ward, kBed2},
                                                                 {9003, c.ward, kBed1}}));
    for (size_t i = 0; i < c.waits.size(); ++i) EXPECT_EQ(LastWait(9004 + static_cast<int>(i)), c.waits[i]) << i;
    for (int i = 0; i < beds; ++i) EXPECT_EQ(LastWait(9000 + i), "") << "a patient in a bed is not told to wait";
}

// Three slots: list positions 4 and up are past them. Six: position 4 stands in the fourth slot.
INSTANTIATE_TEST_SUITE_P(Cases, WardFourBeds,
                         testing::Values(FourBeds{"ThreeSlots", Ward::kWardA, {"walk", "walk"}},
                                         FourBeds{"SixSlots", Ward::kWardB,
                                                  {"QueuePos4", "QueuePos5", "QueuePos6", "walk"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ward, TwoWardsWithTheSameBedIdDoNotFreeEachOthersBeds) {
    AddBuild(kWardA, {kBed1});
    AddBuild(kWardB, {kBed1});
    StartHospital();
    EventManager::CallEvent(E::AddPatientToBuild, 7001, kWardA);
    EventManager::CallEvent(E::AddPatientToBuild, 7002, kWardA);  // waits in A
    EventManager::CallEvent(E::AddPatientToBuild, 7003, kWardB);
    bedCalls.clear();

    EventManager::CallEvent(E::CallBCCureFinish, 7003, kWardB, kBed1);
    game::BuildBFComp* a = WardOf(kWardA);
    EXPECT_EQ(*a->BCPatients.find(kBed1), 7001);
    EXPECT_EQ(a->patientsList, (std::vector<int>{7001, 7002}));
    EXPECT_TRUE(bedCalls.empty());
    EXPECT_TRUE(WardOf(kWardB)->patientsList.empty());
    EXPECT_EQ(WardOf(kWardB)->GetBCID(), kBed1);

    EventManager::CallEvent(E::CallBCCureFinish, 7001, kWardA, kBed1);
    EXPECT_TRUE(BedCalled(7002, kWardA, kBed1));
}

// ------------------------------------------------------------- the bed cure

TEST_F(Ward, ABedCureOf12SecondsAtTimeGold5Drops60CoinsWhateverTheNurses) {
    AddBuild(kWardA, {kBed1, kBed2}, {kNurseA});
    AddStaff(kNurseA, kNurseRow, kWardA);
    StartHospital();
    engine::GameObject* nurse = Pawn(kNurseA);
    ASSERT_NE(nurse, nullptr);
    ASSERT_NE(nurse->GetComponent<game::BFHuShiComp>(), nullptr);
    EXPECT_EQ(nurse->GetComponent<game::BFHuShiComp>()->BuildID, kWardA);

    double reachedAt = -1.0;
    EventManager::BindEvent(E::PatientReachBC, recorder,
                            [&](int, int, int) { reachedAt = engine::Time::timeAsDouble(); });
    const int p = SpawnPatient(kWard12, kWardA);
    ASSERT_TRUE(BedCalled(p, kWardA, kBed2));
    ASSERT_TRUE(RunUntil([&] { return reachedAt >= 0.0; }, 20.0));
    RunFrames(1);

    // Lying in bed 2 with its agent off; the nurse comes to that bed.
    engine::GameObject* patient = Pawn(p);
    EXPECT_EQ(AnimOf(patient), static_cast<int>(game::AnimState::Tang));
    EXPECT_FALSE(patient->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(Near(patient->transform()->position(), Node(kWardA, "BedLiePos2")->position(), 0.01f));
    EXPECT_EQ(nurse->GetComponent<game::BFHuShiComp>()->currChuangWeiID, kBed2);
    EXPECT_EQ(std::count_if(uiRoot3D->children().begin(), uiRoot3D->children().end(),
                            [](auto& v) { return v->name() == "Progress3DView"; }),
              1);

    // The nurse's timeDown does not shorten a bed cure.
    RunSeconds(11.0);
    EXPECT_TRUE(PileAmounts(kWardA).empty());
    EXPECT_TRUE(cured.empty());
    ASSERT_TRUE(RunUntil([&] { return !PileAmounts(kWardA).empty(); }, 2.0));
    // 12 x 5, no goldUp of the nurse.
    EXPECT_EQ(PileAmounts(kWardA), std::vector<int>{60});
    EXPECT_TRUE(Near(actors->coins[kWardA][0]->transform()->position(), Node(kWardA, "MoneyPos1")->position(), 0.01f));
    EXPECT_TRUE(Near(nurse->transform()->position(), Node(kWardA, "BedNursePos2")->position(), 0.5f));

    // Up again at the bed's point, cured, and the bed free.
    EXPECT_EQ(cured, std::vector<int>{p});
    EXPECT_EQ(finished, (std::vector<std::tuple<int, int, int>>{{p, kWardA, kBed2}}));
    EXPECT_TRUE(patient->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(WardOf(kWardA)->patientsList.empty());
    EXPECT_EQ(WardOf(kWardA)->GetBCID(), kBed2);
}

TEST_F(Ward, WithoutLyingAndCoinPointsThePatientStandsAndNoCoinsDrop) {
    AddBuild(kBareWard, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kWardShort, kBareWard, Vector3(-5.f, 0.f, -5.f));
    ASSERT_TRUE(RunUntil([&] { return BedOf(kBareWard, kBed1)->Curing(); }, 20.0));
    RunFrames(1);
    EXPECT_TRUE(Pawn(p)->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_NE(AnimOf(Pawn(p)), static_cast<int>(game::AnimState::Tang));
    ASSERT_TRUE(RunUntil([&] { return !cured.empty(); }, 10.0));
    EXPECT_TRUE(PileAmounts(kBareWard).empty());
    EXPECT_TRUE(LogContains("meiyoudian"));
    EXPECT_EQ(finished.size(), 1u);
}

// Upgrading a bed replaces its object; what the old one was doing must go on.
TEST_F(Ward, AnUpgradedBedCarriesOnWithTheCureOfItsPatient) {
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p1 = SpawnPatient(kWard12, kWardA);
    const int p2 = SpawnPatient(kWardLong, kWardA);
    ASSERT_TRUE(RunUntil([&] { return BedOf(kWardA, kBed1) && BedOf(kWardA, kBed1)->Curing(); }, 20.0));
    RunSeconds(5.0);

    save->buildInfoDict.at(kWardA).equips = {kBed1Up};
    builds->UpdateEquipment(kWardA, false);
    EventManager::CallEvent(E::BuildInfoChanges, kWardA);
    // The new bed is not free: its patient is still lying in it.
    EXPECT_EQ(bedCalls.size(), 1u);
    game::BuildBFComp* ward = WardOf(kWardA);
    EXPECT_EQ(ward->BCPatients.find(kBed1), nullptr);
    ASSERT_NE(ward->BCPatients.find(kBed1Up), nullptr);
    EXPECT_EQ(*ward->BCPatients.find(kBed1Up), p1);
    RunFrames(1);
    ASSERT_NE(BedOf(kWardA, kBed1Up), nullptr);
    EXPECT_TRUE(BedOf(kWardA, kBed1Up)->Curing());

    // The seven seconds left, not a fresh cure and not none.
    RunSeconds(5.0);
    EXPECT_TRUE(finished.empty());
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 4.0));
    EXPECT_EQ(finished, (std::vector<std::tuple<int, int, int>>{{p1, kWardA, kBed1Up}}));
    EXPECT_EQ(PileAmounts(kWardA), std::vector<int>{60});
    EXPECT_TRUE(BedCalled(p2, kWardA, kBed1Up));
}

TEST_F(Ward, APatientOnItsWayToAnUpgradedBedIsSentToTheNewOne) {
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kWardShort, kWardA, Vector3(12.f, 0.f, -12.f));
    save->buildInfoDict.at(kWardA).equips = {kBed1Up};
    builds->UpdateEquipment(kWardA, false);
    EventManager::CallEvent(E::BuildInfoChanges, kWardA);
    EXPECT_TRUE(BedCalled(p, kWardA, kBed1Up));
    ASSERT_TRUE(RunUntil([&] { return !cured.empty(); }, 30.0));
    EXPECT_EQ(finished, (std::vector<std::tuple<int, int, int>>{{p, kWardA, kBed1Up}}));
}

// ------------------------------------------------------------- the way on

struct NextWard {
    const char* name;
    int inA;  // patients listed by ward A (one bed)
    int inB;  // patients listed by ward B (one bed)
    int expected;
};

void PrintTo(const NextWard& c, std::ostream* os) { *os << c.name; }

class WardChoice : public Ward, public testing::WithParamInterface<NextWard> {};

TEST_P(WardChoice, ADepartmentSendsItsPatientToAWardWithAFreeBedElseTheLeastCrowded) {
    const NextWard& c = GetParam();
    AddBuild(kWardA, {kBed1});
    AddBuild(kWardB, {kBed1});
    StartHospital();
    for (int i = 0; i < c.inA; ++i) EventManager::CallEvent(E::AddPatientToBuild, 8000 + i, kWardA);
    for (int i = 0; i < c.inB; ++i) EventManager::CallEvent(E::AddPatientToBuild, 8100 + i, kWardB);
    const int p = SpawnPatient(kDeskThenWard);
    EXPECT_EQ(game::BuildComp::GetNextPath(p), c.expected);
    EXPECT_EQ(Pawn(p)->GetComponent<game::DiseaseObject>()->GetCurrPathIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WardChoice,
                         testing::Values(NextWard{"AFullBFree", 1, 0, Ward::kWardB},
                                         NextWard{"BothFreeTheFirst", 0, 0, Ward::kWardA},
                                         NextWard{"BothFullFewerWaitingInB", 3, 2, Ward::kWardB},
                                         NextWard{"BothFullEvenTheFirst", 2, 2, Ward::kWardA}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ward, APatientFromTheDeskLiesInTheWardAndIsCured) {
    AddBuild(kDesk, {}, {kDeskDoctor});
    AddStaff(kDeskDoctor, kDoctorRow, kDesk);
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kDeskThenWard, -1, Vector3(-12.f, 0.f, -6.f));
    EventManager::CallEvent(E::AddPatientToBuild, p, kDesk);
    ASSERT_TRUE(RunUntil([&] { return BedCalled(p, kWardA, kBed1); }, 20.0));
    ASSERT_TRUE(RunUntil([&] { return !cured.empty(); }, 40.0));
    EXPECT_EQ(cured, std::vector<int>{p});
    EXPECT_EQ(PileAmounts(kWardA), std::vector<int>{60});
}

TEST_F(Ward, ARoadWithTwoWardStaysInARowGetsASecondBed) {
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kWardTwice, kWardA);
    const int waiting = SpawnPatient(kWardLong, kWardA);
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 1; }, 20.0));
    // The bed went back first, so the patient who waited is served before
    // the second stay, which waits at the end of the list.
    EXPECT_TRUE(BedCalled(waiting, kWardA, kBed1));
    EXPECT_EQ(WardOf(kWardA)->patientsList, (std::vector<int>{waiting, p}));
    EXPECT_TRUE(cured.empty());
    EXPECT_EQ(Pawn(p)->GetComponent<game::DiseaseObject>()->GetCurrPathIndex(), 1);
}

TEST_F(Ward, ASecondWardStayInAnEmptyWardTakesTheSameBedAgain) {
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kWardTwice, kWardA);
    ASSERT_TRUE(RunUntil([&] { return !cured.empty(); }, 30.0));
    EXPECT_EQ(cured, std::vector<int>{p});
    EXPECT_EQ(std::count(bedCalls.begin(), bedCalls.end(), std::make_tuple(p, kWardA, kBed1)), 2);
    EXPECT_EQ(PileAmounts(kWardA), (std::vector<int>{15, 15}));
}

// ------------------------------------------------------------- ward nurses

TEST_F(Ward, NursesGoOnlyToTheBedsOfTheirOwnWardAndPatrolToAnotherOccupiedBed) {
    AddBuild(kWardA, {kBed1, kBed2, kBed3}, {kNurseA});
    AddBuild(kWardB, {kBed1}, {kNurseB});
    AddStaff(kNurseA, kNurseRow, kWardA);
    AddStaff(kNurseB, kNurseRow, kWardB);
    StartHospital();
    auto* nurseA = Pawn(kNurseA)->GetComponent<game::BFHuShiComp>();
    auto* nurseB = Pawn(kNurseB)->GetComponent<game::BFHuShiComp>();

    nurseA->OnPatientReachBC(7001, kWardB, kBed1);
    EXPECT_EQ(nurseA->currChuangWeiID, -1);

    // Beds 1 and 3 taken; the nurse was last at bed 3 and patrols to bed 1.
    game::BuildBFComp* ward = WardOf(kWardA);
    ward->BCPatients.Set(kBed3, 7003);
    ward->BCPatients.Set(kBed2, -1);
    ward->BCPatients.Set(kBed1, 7001);
    nurseA->OnPatientReachBC(7003, kWardA, kBed3);
    EXPECT_EQ(nurseA->currChuangWeiID, kBed3);
    EXPECT_TRUE(Near(nurseA->aiMove->moveTarget, Node(kWardA, "BedNursePos3")->position(), 0.01f));
    nurseA->XunLuoChuangWei();
    EXPECT_EQ(nurseA->currChuangWeiID, kBed1);
    EXPECT_TRUE(Near(nurseA->aiMove->moveTarget, Node(kWardA, "BedNursePos1")->position(), 0.01f));
    EXPECT_EQ(nurseB->currChuangWeiID, -1);
}

}  // namespace
}  // namespace ward_tests
