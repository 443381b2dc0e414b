// Wards and beds: handing out beds in list order, waiting patients, new beds,
// the bed cure and its fee, wards that share bed ids, the way on after a bed,
// and the ward nurses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/BFHuShiComp.h"
#include "game/simulation/BuildBFComp.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/EquipBCComp.h"
#include "game/simulation/PatientComp.h"
#include "tests/game/simulation/HospitalWorld.h"

namespace ward_tests {
namespace {

using engine::Vector3;
using game::EventManager;
using E = game::GameEventType;

// Bed equipment ids: type * 1000 + level.
constexpr int kBed1 = 901001;
constexpr int kBed2 = 902001;
constexpr int kBed3 = 903001;
constexpr int kBed4 = 904001;
constexpr int kBed1Up = 901002;  // bed 1 upgraded

// Fixture for the ward tests. Its base builds the world and calls back for the table rows. A test
// first adds buildings and staff to the save, then starts the hospital, and only then brings
// patients in. What the simulation decides is read from the lists the recorder fills from events,
// so a test can check the order and the number of calls as well as the final state of wards and
// beds.
class Ward : public sim_support::HospitalWorld {
public:
    // Ids the case tables name.
    static constexpr int kDesk = 1;
    static constexpr int kWardA = 20;  // three queue slots
    static constexpr int kWardB = 21;  // six queue slots
    static constexpr int kBareWard = 22;  // no lying points, no coin point
    // Coins per second of bed cure: 12 seconds give 60, and a stay of 3 seconds gives 15.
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

    Ward() : HospitalWorld({std::string(HR_TEST_ASSET_DIR) + "/Simulation/Ward"}) {}

    void SetUp() override {
        HospitalWorld::SetUp();
        LayFloor({{"Wait01", Vector3(-8.f, 0.f, 8.f)}, {"Wait02", Vector3(-8.f, 0.f, 10.f)}});
        // A fatal assertion inside a helper only returns from that helper, so the failure has to
        // be asked for here before the rest of the setup builds on a floor that is not there.
        if (HasFatalFailure()) return;

        recorder = engine::GameObject::Create("Recorder");
        EventManager::BindEvent(E::CallPatientToBC, recorder,
                                [this](int p, int b, int e) { bedCalls.emplace_back(p, b, e); });
        EventManager::BindEvent(E::CallPatientToQuene, recorder, [this](int p, engine::Transform* t) {
            waitCalls.emplace_back(p, t ? t->gameObject()->name() : "?");
        });
        // Being sent for a walk goes into the same list as being sent to a slot, so the latest
        // entry of a patient shows which of the two holds now.
        EventManager::BindEvent(E::CallPatientToRest, recorder, [this](int p) { waitCalls.emplace_back(p, "walk"); });
        EventManager::BindEvent(E::CallBCCureFinish, recorder,
                                [this](int p, int b, int e) { finished.emplace_back(p, b, e); });
        EventManager::BindEvent(E::PatientCureSucceed, recorder, [this](int p) { cured.push_back(p); });
    }

    // The rows every test here works on. Area 100 is the desk and area 900 the wards; the roads of
    // the diseases, the buildings and the beds are tied together by these numbers alone.
    void FillTables() override {
        using namespace game;
        using namespace sim_support;
        // A bed cure ignores the nurse's goldUp and timeDown; these make it show.
        DataLayoutStaff& nurse = StaffRow(kNurseRow, 3, "Model/Nurse", "BFHuShiComp");
        nurse.goldUp = 1.5f;
        nurse.timeDown = 0.5f;
        nurse.specialPath = {1};
        StaffRow(kDoctorRow, 1, "Model/Doctor", "DoctorComp").specialPath = {1};

        ClientRow(kClient, "Model/Patient", "PatientComp", {1});
        PathRow(1, {"Wait01", "Wait02"});

        // Road and time run in step: entry i of the road is the area to visit and entry i of the
        // times the seconds spent there. So {100, 900} with {1, 12} is one second at the desk and
        // then twelve in a bed.
        auto disease = [](int id, std::vector<int> road, std::vector<float> time) {
            DiseaseRow(id, "DiseaseComp", {kClient}, std::move(road), std::move(time)).exp = 5;
        };
        disease(kWard12, {900}, {12.f});
        disease(kWardShort, {900}, {4.f});
        disease(kWardLong, {900}, {30.f});
        disease(kDeskThenWard, {100, 900}, {1.f, 12.f});
        disease(kWardTwice, {900, 900}, {3.f, 3.f});

        // Eight rows, two levels for each of four bed types. Type 901 at level 2 gives 901 * 1000
        // + 2 = 901002, which is kBed1Up. Both levels of a type use the same BedPos point, so an
        // upgraded bed stands where the old one stood.
        for (int type : {901, 902, 903, 904})
            for (int level : {1, 2})
                EquipmentRow(type * 1000 + level, "Model/Bed", "EquipBCComp", "BedPos" + std::to_string(type - 900))
                    .area = 900;

        DataLayoutBuild& desk = BuildRow(kDesk, 100, "Model/Dept", "BuildComp", Vector3(-12.f, 0.f, 0.f));
        desk.timeGold = 1;
        desk.staffPos = {"StaffPos1"};
        desk.patientPos = {"PatientPos1"};
        desk.moenyPos = {"MoneyPos1"};
        desk.quenePos = {"QueuePos1", "QueuePos2"};

        auto ward = [](int id, const char* model, float z, std::vector<std::string> slots) {
            DataLayoutBuild& b = BuildRow(id, 900, model, "BuildBFComp", Vector3(0.f, 0.f, z));
            b.timeGold = kTimeGold;
            // The position of a bed type in this list matches the position of its points in the
            // three lists below: 902 is second, so its patient lies at BedLiePos2 and its nurse
            // stands at BedNursePos2. Reordering one list without the others would send people to
            // the wrong bed.
            b.equipment = {901, 902, 903, 904, 905};
            b.staffPos = {"BedNursePos1", "BedNursePos2", "BedNursePos3", "BedNursePos4"};
            b.patientPos = {"BedPatientPos1", "BedPatientPos2", "BedPatientPos3", "BedPatientPos4"};
            b.iPos = {"BedLiePos1", "BedLiePos2", "BedLiePos3", "BedLiePos4"};
            b.moenyPos = {"MoneyPos1"};
            b.quenePos = std::move(slots);
        };
        // Wards A and B share model, beds and points and differ only in place and in the number of
        // queue slots, so a different outcome in the queue tests comes from the slots.
        ward(kWardA, "Model/Ward", 0.f, {"QueuePos1", "QueuePos2", "QueuePos3"});
        ward(kWardB, "Model/Ward", 10.f,
             {"QueuePos1", "QueuePos2", "QueuePos3", "QueuePos4", "QueuePos5", "QueuePos6"});
        // This row names the same lying and coin points as the other wards; it is the model that
        // lacks them.
        ward(kBareWard, "Model/BareWard", -10.f, {"QueuePos1"});
    }

    // Puts a finished building into the save. The tests call it before StartHospital, which makes
    // the scene objects from the save; later changes go through the save entry and UpdateEquipment
    // instead.
    game::BuildInfo& AddBuild(int id, std::vector<int> equips, std::vector<int> staffs = {}) {
        return SaveBuild(id, game::BuildingState::Built, std::move(equips), std::move(staffs));
    }

    // A patient beside the wards, handed to `ward` when one is given.
    int SpawnPatient(int disease, int ward = -1, Vector3 at = Vector3(10.f, 0.f, -5.f)) {
        return SpawnPatientAt(disease, at, ward);
    }

    game::BuildBFComp* WardOf(int id) const {
        engine::GameObject* go = BuildObject(id);
        return go ? go->GetComponent<game::BuildBFComp>() : nullptr;
    }
    // Beds are looked up by ward first, because the same bed id can exist in several wards. Gives
    // null for an unknown ward, an unknown bed or an empty reference, so a caller that may come
    // too early has to check before using it.
    game::EquipBCComp* BedOf(int ward, int bed) const {
        auto it = builds->equips.find(ward);
        if (it == builds->equips.end()) return nullptr;
        const engine::Ref<engine::GameObject>* go = it->second.find(bed);
        return go && go->get() ? go->get()->GetComponent<game::EquipBCComp>() : nullptr;
    }
    // True if the call was made at any time since the list was last cleared. It cannot tell one
    // call from two, so tests that care about repeats also check the size of bedCalls or count in
    // it.
    bool BedCalled(int p, int ward, int bed) const {
        return std::find(bedCalls.begin(), bedCalls.end(), std::make_tuple(p, ward, bed)) != bedCalls.end();
    }
    // What a patient was last told to wait at: a slot name or "walk"; "" when never.
    std::string LastWait(int p) const {
        for (auto it = waitCalls.rbegin(); it != waitCalls.rend(); ++it)
            if (it->first == p) return it->second;
        return "";
    }

    engine::GameObject* recorder = nullptr;
    // Entries are patient, ward, bed, in the order the calls came in. The finished list below has
    // the same layout.
    std::vector<std::tuple<int, int, int>> bedCalls;
    std::vector<std::pair<int, std::string>> waitCalls;
    std::vector<std::tuple<int, int, int>> finished;
    // Patients whose whole road is done. A bed stay that is only one step of a longer road shows
    // up in finished but not here.
    std::vector<int> cured;
};

// ------------------------------------------------------------- handing out beds

struct FreesFirst {
    const char* name;
    int firstDisease;   // gets bed 2: the later bed type fills first
    int secondDisease;  // gets bed 1
    int bedForThird;
};

// GoogleTest finds this overload by the type of the parameter and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const FreesFirst& c, std::ostream* os) { *os << c.name; }

class WardTwoBeds : public Ward, public testing::WithParamInterface<FreesFirst> {};

TEST_P(WardTwoBeds, TheFirstTwoGetBedsAndTheThirdGetsWhicheverFreesFirst) {
    // The two cases swap a 4 second and a 30 second cure between the beds. With the short one in
    // bed 2, that bed is free while bed 1 is still busy, and the third patient must get bed 2;
    // with the short one in bed 1 it must get bed 1.
    const FreesFirst& c = GetParam();
    AddBuild(kWardA, {kBed1, kBed2});
    StartHospital();
    const int p1 = SpawnPatient(c.firstDisease, kWardA);
    const int p2 = SpawnPatient(c.secondDisease, kWardA);
    const int p3 = SpawnPatient(kWardLong, kWardA);
    // No frame has run since the patients were made: the ward hands out beds within the call that
    // adds a patient.
    EXPECT_TRUE(BedCalled(p1, kWardA, kBed2));
    EXPECT_TRUE(BedCalled(p2, kWardA, kBed1));
    EXPECT_EQ(bedCalls.size(), 2u);
    // Two beds: list position 2 waits in the slot at index 1.
    EXPECT_EQ(LastWait(p3), "QueuePos2");
    EXPECT_EQ(Pawn(p3)->GetComponent<game::PatientComp>()->patientState, game::PatientState::Quene);

    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 40.0));
    EXPECT_EQ(std::get<2>(finished[0]), c.bedForThird);
    EXPECT_TRUE(BedCalled(p3, kWardA, c.bedForThird));
    // The bed is promised as soon as it is free, but the cure starts only after the patient has
    // walked there, hence the second wait.
    ASSERT_TRUE(RunUntil([&] { return BedOf(kWardA, c.bedForThird)->Curing(); }, 10.0));
    EXPECT_EQ(BedOf(kWardA, c.bedForThird)->currPatientUID, p3);
    game::BuildBFComp* ward = WardOf(kWardA);
    // The patient who finished has left the list. The one with the 30 second cure is still in its
    // bed, and the third has joined it.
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
    // The slot index is the list position less one, whatever the number of beds: position 1 stands
    // at QueuePos1 and position 2 at QueuePos2. That is why a patient's slot does not change when
    // a bed is added and its position stays the same.
    EXPECT_EQ(LastWait(p2), "QueuePos1");
    EXPECT_EQ(LastWait(p3), "QueuePos2");

    // The order matters: first the save lists the bed, then UpdateEquipment puts it in the scene,
    // and only the event makes the ward look at its beds again. Until the event names this ward,
    // nobody is called to the new bed.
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
    // Six patients for ward A and eight for ward B: the first four fill the beds and the rest must
    // wait. In ward B positions 4 to 6 fall on slots 4 to 6 and position 7 is past the last slot,
    // so that patient walks.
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
    // Cleared so that the check for no calls below speaks only of what the finished cure in ward B
    // sets off.
    bedCalls.clear();

    // The bed id is the same in both wards, so the ward id in the event is the only thing that
    // tells ward A this is not its bed. If A matched on the bed alone, it would drop 7001 and call
    // 7002 too early.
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
    // The wait ends on the event itself; one more frame is run before the pose, the agent and the
    // nurse are read.
    RunFrames(1);

    // Lying in bed 2 with its agent off; the nurse comes to that bed.
    engine::GameObject* patient = Pawn(p);
    EXPECT_EQ(AnimOf(patient), static_cast<int>(game::AnimState::Tang));
    EXPECT_FALSE(patient->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(Near(patient->transform()->position(), DeptNode(kWardA, "BedLiePos2")->position(), 0.01f));
    EXPECT_EQ(nurse->GetComponent<game::BFHuShiComp>()->currChuangWeiID, kBed2);
    EXPECT_EQ(std::count_if(uiRoot3D->children().begin(), uiRoot3D->children().end(),
                            [](auto& v) { return v->name() == "Progress3DView"; }),
              1);

    // The nurse's timeDown does not shorten a bed cure.
    RunSeconds(11.0);
    // Nothing after 11 seconds and coins within the next 2 puts the end of the cure between 11 and
    // 13 seconds. If the nurse's 0.5 halved the time, the coins would be here after 6; if her 1.5
    // raised the fee, the pile would be 90.
    EXPECT_TRUE(PileAmounts(kWardA).empty());
    EXPECT_TRUE(cured.empty());
    ASSERT_TRUE(RunUntil([&] { return !PileAmounts(kWardA).empty(); }, 2.0));
    // 12 x 5, no goldUp of the nurse.
    EXPECT_EQ(PileAmounts(kWardA), std::vector<int>{60});
    EXPECT_TRUE(
        Near(actors->coins[kWardA][0]->transform()->position(), DeptNode(kWardA, "MoneyPos1")->position(), 0.01f));
    EXPECT_TRUE(Near(nurse->transform()->position(), DeptNode(kWardA, "BedNursePos2")->position(), 0.5f));

    // Up again at the bed's point, cured, and the bed free.
    EXPECT_EQ(cured, std::vector<int>{p});
    EXPECT_EQ(finished, (std::vector<std::tuple<int, int, int>>{{p, kWardA, kBed2}}));
    EXPECT_TRUE(patient->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(WardOf(kWardA)->patientsList.empty());
    // Both beds are free now, and the search for a free one starts at the last bed type, so bed 2
    // is offered. Had it still been held, the answer would be bed 1.
    EXPECT_EQ(WardOf(kWardA)->GetBCID(), kBed2);
}

TEST_F(Ward, WithoutLyingAndCoinPointsThePatientStandsAndNoCoinsDrop) {
    AddBuild(kBareWard, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kWardShort, kBareWard, Vector3(-5.f, 0.f, -5.f));
    ASSERT_TRUE(RunUntil([&] { return BedOf(kBareWard, kBed1)->Curing(); }, 20.0));
    RunFrames(1);
    // Without a point to lie on, the patient is cured standing: it keeps its agent on and does not
    // take the lying pose, yet the bed counts as curing.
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
    // The bed is checked for null first, since the condition is asked again and again from the
    // start of the wait.
    ASSERT_TRUE(RunUntil([&] { return BedOf(kWardA, kBed1) && BedOf(kWardA, kBed1)->Curing(); }, 20.0));
    RunSeconds(5.0);

    // The upgrade changes the bed's id, so the ward has to carry the patient over from the old key
    // to the new one. A bed entered as empty would be given at once to the second patient, on top
    // of the first.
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
    // Ten of the twelve seconds are over, so nothing may be finished. The wait below ends about
    // nine seconds after the upgrade, too soon for a cure that had started again from zero.
    EXPECT_TRUE(finished.empty());
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 4.0));
    EXPECT_EQ(finished, (std::vector<std::tuple<int, int, int>>{{p1, kWardA, kBed1Up}}));
    // The full fee for 12 seconds, not just for the part spent in the new bed.
    EXPECT_EQ(PileAmounts(kWardA), std::vector<int>{60});
    EXPECT_TRUE(BedCalled(p2, kWardA, kBed1Up));
}

TEST_F(Ward, APatientOnItsWayToAnUpgradedBedIsSentToTheNewOne) {
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kWardShort, kWardA, Vector3(12.f, 0.f, -12.f));
    // No frame runs between making the patient and this change, so it cannot have reached the old
    // bed yet. The ward must call it a second time, now with the new id.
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
    // With one bed in each ward, one listed patient already fills it, and the others listed are
    // waiting.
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
    // These patients exist only in the ward's list and have no figure in the scene; the choice of
    // ward needs just the counts.
    for (int i = 0; i < c.inA; ++i) EventManager::CallEvent(E::AddPatientToBuild, 8000 + i, kWardA);
    for (int i = 0; i < c.inB; ++i) EventManager::CallEvent(E::AddPatientToBuild, 8100 + i, kWardB);
    const int p = SpawnPatient(kDeskThenWard);
    // This is more than a question: after the call the patient's path stands at index 1, the ward
    // step of its road, as the next check shows.
    EXPECT_EQ(game::BuildComp::GetNextPath(p), c.expected);
    EXPECT_EQ(Pawn(p)->GetComponent<game::DiseaseObject>()->GetCurrPathIndex(), 1);
}

// A free bed comes before a short queue. When the wards are equal, as with 0 and 0 or 2 and 2, the
// first one wins; with 3 and 2 listed, one patient waits in B against two in A, so B is chosen.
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
    // Twelve seconds at 5 coins. Only the ward's own piles are read here, so the stay at the desk
    // does not enter the sum.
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
    // Adding the patient again before its bed was passed on would put this order at risk: with a
    // free bed and an early place in the list it could take the bed back from the one who waited.
    EXPECT_EQ(WardOf(kWardA)->patientsList, (std::vector<int>{waiting, p}));
    // One bed stay is finished, but the road has a second step, so the patient is not cured yet.
    EXPECT_TRUE(cured.empty());
    EXPECT_EQ(Pawn(p)->GetComponent<game::DiseaseObject>()->GetCurrPathIndex(), 1);
}

TEST_F(Ward, ASecondWardStayInAnEmptyWardTakesTheSameBedAgain) {
    AddBuild(kWardA, {kBed1});
    StartHospital();
    const int p = SpawnPatient(kWardTwice, kWardA);
    ASSERT_TRUE(RunUntil([&] { return !cured.empty(); }, 30.0));
    EXPECT_EQ(cured, std::vector<int>{p});
    // Counted, because a plain search would be satisfied by the first stay alone.
    EXPECT_EQ(std::count(bedCalls.begin(), bedCalls.end(), std::make_tuple(p, kWardA, kBed1)), 2);
    // Each stay pays for itself, 3 seconds at 5 coins, and leaves its own pile; the two are not
    // merged into one of 30.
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

    // Ward A has a bed with this very id, so the nurse has to compare the ward id as well. She
    // stays at -1, which means she has not been sent to a bed.
    nurseA->OnPatientReachBC(7001, kWardB, kBed1);
    EXPECT_EQ(nurseA->currChuangWeiID, -1);

    // Beds 1 and 3 taken; the nurse was last at bed 3 and patrols to bed 1.
    game::BuildBFComp* ward = WardOf(kWardA);
    // The ward's bed table is filled by hand, with -1 for a free bed, so the patrol has a known
    // choice without patients having to walk in.
    ward->BCPatients.Set(kBed3, 7003);
    ward->BCPatients.Set(kBed2, -1);
    ward->BCPatients.Set(kBed1, 7001);
    nurseA->OnPatientReachBC(7003, kWardA, kBed3);
    EXPECT_EQ(nurseA->currChuangWeiID, kBed3);
    // The target of the walk is checked, not the nurse's place: no frame runs in this part of the
    // test, so she has not moved yet.
    EXPECT_TRUE(Near(nurseA->aiMove->moveTarget, DeptNode(kWardA, "BedNursePos3")->position(), 0.01f));
    // She is at bed 3 and bed 2 is free, which leaves bed 1 as the only other occupied bed, so the
    // result does not depend on how the patrol picks among several.
    nurseA->XunLuoChuangWei();
    EXPECT_EQ(nurseA->currChuangWeiID, kBed1);
    EXPECT_TRUE(Near(nurseA->aiMove->moveTarget, DeptNode(kWardA, "BedNursePos1")->position(), 0.01f));
    EXPECT_EQ(nurseB->currChuangWeiID, -1);
}

}  // namespace
}  // namespace ward_tests
