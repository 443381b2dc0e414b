// The game scene manager: the scene managers it starts, the staff it brings
// back to rest and training, the patient count it keeps, and the spawning of
// patients with its limits, interval and campaigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/boot/GameManager.h"
#include "game/core/ActionObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/core/SoundManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseManager.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SimulationLinks.h"
#include "game/simulation/TrainStaffComp.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using game::GameManager;

// A client or staff behaviour that stays put: the desk's list then only
// changes when a test changes it.
class StillFigure : public engine::Behaviour, public game::ActionObject {
public:
    // The name the engine's component registry knows this class by. FillTables() puts it in the
    // action column of the client and staff rows, so a spawned figure gets this behaviour instead
    // of one of the game's own.
    static constexpr const char* kClassName = "BootStillFigure";
    int uid = -1;
    int row = -1;
    // Keeps both numbers so that a test can read back which table row a figure was made from;
    // ClientOf() relies on row.
    void InitComp(int UniqueneID, int ID) override {
        uid = UniqueneID;
        row = ID;
    }
    void OnHit() override {}
    int GetUID() override { return uid; }
};

// Builds a small hospital by hand: tables, a save, a camera and a profile, but no GameManager yet.
// A test first changes the save or the profile, then calls Start(), which already tries to spawn
// the first patient, and then advances game time with RunFrames() or RunSeconds() and looks at the
// desk's queue. Much of the game's state is static, so SetUp() and TearDown() both reset it to
// keep the tests apart.
class GameManagerTest : public testing_support::TestWorld {
protected:
    static constexpr int kDesk = 1;
    static constexpr int kTrainRoom = 10;
    static constexpr int kFlu = 2001;
    static constexpr int kCough = 2002;
    static constexpr int kForcedOnly = 2003;  // no client of its own: the forced client 5 carries it
    static constexpr int kNoClientDisease = 2004;
    static constexpr int kDoctorRow = 1001;
    // Seconds between two spawn attempts without a campaign. The literal times in the spawning
    // tests are chosen around 3 s, so they have to be worked out again if this changes.
    static constexpr float kBaseTime = 3.f;

    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots(
            {std::string(HR_TEST_ASSET_DIR) + "/Boot", HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        // The resource cache and the two Util maps are static too. Emptied here, they cannot
        // answer with something an earlier test loaded under other roots.
        engine::Resources::ClearCache();
        game::Util::loadedRes.clear();
        game::Util::specialPathPos.clear();
        game::RegisterGameClasses();
        // The registry outlives a single test, so from the second test in the same process on the
        // class is already there and must not be registered again.
        if (!engine::ComponentRegistry::Has(StillFigure::kClassName))
            engine::ComponentRegistry::Register<StillFigure>(StillFigure::kClassName);
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        game::EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::GameDataManager::ClearTables();
        game::SimulationLinks::Reset();
        game::SoundManager::bgms.clear();
        game::RestStaffComp::RestNum = 0;
        GameManager::patientCounts = 0;
        // The tables and the save have to be complete before Start(), because InitManager() builds
        // the departments and spawns a patient from them.
        FillTables();
        save = std::make_unique<game::PlayerDataManager>();
        // The game reaches the save through this raw pointer while the fixture keeps ownership, so
        // it is set back to null in TearDown() before the object is freed.
        game::PlayerDataManager::instance = save.get();
        // Without a built desk there is no reception queue, and Queue() would stay at 0 in each
        // spawning test.
        save->buildInfoDict.Set(kDesk, game::BuildInfo(kDesk, game::BuildingState::Built));
        // Two researched diseases, each with its own client. Which one a patient gets is left
        // open, so tests accept either.
        save->diseases = {kFlu, kCough};

        // the hospital's camera; the departments come from the test tables
        engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform()->SetPosition(Vector3(-29.1f, 20.f, -109.1f));
        camObject->transform()->SetEulerAngles(Vector3(45.f, 45.f, 0.f));
        camObject->AddComponent<engine::Camera>();
        profile = engine::GameObject::Create("GlobalProfile")->AddComponent<game::GlobalProfile>();
        profile->spawnPatientBaseTime = kBaseTime;
        profile->spawnClientPoint = {Vector3(-12.f, 0.f, -100.f), Vector3(-18.f, 0.f, -100.f)};
        // GameManager is left off here on purpose of order: Start() adds it once the test has
        // arranged its save and profile.
        holder = engine::GameObject::Create("GameMain");
    }

    void TearDown() override {
        TestWorld::TearDown();  // the scene goes while the save still exists
        game::SimulationLinks::Reset();
        game::PlayerDataManager::links = {};
        // The static pointer goes first, so it never points at a save that has been destroyed.
        game::PlayerDataManager::instance = nullptr;
        save.reset();
        game::GameDataManager::ClearTables();
        game::EventManager::allEvent.clear();
        GameManager::patientCounts = 0;
        engine::PlayerPrefs::Shutdown();
    }

    // Fills only the rows these tests need. Ids are tied together across the tables: a disease
    // names its clients, and clients and staff name StillFigure as their action.
    static void FillTables() {
        using namespace game;
        DataLayoutStaff doctor;
        doctor.id = kDoctorRow;
        doctor.levelID = 1;
        doctor.level = 1;
        doctor.type = 1;
        doctor.model = "Model/Person";
        doctor.action = StillFigure::kClassName;
        doctor.VIT = 10;
        GameDataManager::staff.Add(doctor.id, doctor);

        // Clients 1 and 2 belong to the flu and the cough. No disease lists client 5, so a patient
        // on it can only have come by way of the forced disease.
        for (int id : {1, 2, 5}) {
            DataLayoutClient c;
            c.id = id;
            c.model = "Model/Person";
            c.action = StillFigure::kClassName;
            GameDataManager::client.Add(id, c);
        }
        auto disease = [](int id, std::vector<int> clients) {
            DataLayoutDiseases d;
            d.id = id;
            d.action = "DiseaseComp";
            d.clients = std::move(clients);
            // The same number as the area of the desk's row below.
            d.buildPath = {100};
            d.time = {1.f};
            GameDataManager::diseases.Add(id, d);
        };
        disease(kFlu, {1});
        disease(kCough, {2});
        disease(kForcedOnly, {});
        disease(kNoClientDisease, {});

        auto build = [](int id, int area, const char* model, Vector3 at) {
            DataLayoutBuild b;
            b.id = id;
            b.area = area;
            b.lockModel = model;
            b.unlockModel = model;
            b.action = "BuildComp";
            b.position = {at.x, at.y, at.z};
            b.staffPos = {"StaffPos1", "StaffPos2", "StaffPos3"};
            b.patientPos = {"PatientPos1"};
            b.quenePos = {"QueuePos1", "QueuePos2"};
            GameDataManager::build.Add(id, b);
        };
        build(kDesk, 100, "Model/Dept", Vector3(-15.f, 0.f, -90.f));
        build(kTrainRoom, 960, "Model/TrainRoom", Vector3(-25.f, 0.f, -90.f));
        // The training room differs from the defaults the lambda has just written: no behaviour of
        // its own, and training places instead of staff places. The row is therefore changed after
        // it was added.
        GameDataManager::build.at(kTrainRoom).action = "";
        GameDataManager::build.at(kTrainRoom).staffPos = {"TrainPos1", "TrainPos2"};

        DataLayoutPropaganda street;
        street.id = 1;
        street.time = 600;
        // Adds one whole share of clients: the factor becomes 1 + 1 = 2, and the 3 s interval
        // shrinks to 1.5 s.
        street.addClient = 1.f;
        GameDataManager::propaganda.Add(street.id, street);
        DataLayoutPropaganda broken = street;
        broken.id = 2;
        // Here 1 + addClient would be 0, and an interval divided by that would have no end. The
        // factor test expects 1 for this row.
        broken.addClient = -1.f;
        GameDataManager::propaganda.Add(broken.id, broken);
    }

    // Returns the entry stored in the save, not a copy of the argument, so callers can set further
    // fields such as isRest on the result in the same statement.
    game::StaffInfo& AddStaff(int uid, bool onJob, int buildID, int energy) {
        game::StaffInfo si(uid, kDoctorRow, 0, onJob, buildID, energy, 0, false, 0, 0, -1);
        return save->staffInfoDict.Set(uid, si);
    }

    // Call it at most once per test, after the save and profile are arranged. InitManager() is
    // called directly and makes the first spawn attempt before it returns.
    GameManager* Start() {
        GameManager* gm = holder->AddComponent<GameManager>();
        gm->InitManager();
        return gm;
    }
    // Null before Start(), and also when the desk was not built or has no BuildComp.
    static game::BuildComp* Desk() {
        engine::GameObject* go = game::BuildManager::instance ? game::BuildManager::instance->GetBuild(kDesk) : nullptr;
        return go ? go->GetComponent<game::BuildComp>() : nullptr;
    }
    // 0 means an empty queue or no desk at all, so a test that expects 0 does not by itself show
    // that the desk exists.
    static size_t Queue() { return Desk() ? Desk()->patientsList.size() : 0; }
    // Needs a started scene: ActorManager::instance is used without a null check, and DiseaseOf()
    // and ClientOf() go through here as well.
    static engine::GameObject* Patient(int uid) { return game::ActorManager::instance->GetPawn(uid); }
    // Answers -1 both for an unknown uid and for a figure without a disease component. No disease
    // in the tables has that id.
    static int DiseaseOf(int uid) {
        engine::GameObject* go = Patient(uid);
        auto* d = go ? go->GetComponent<game::DiseaseObject>() : nullptr;
        return d ? d->GetDiseaseID() : -1;
    }
    static int ClientOf(int uid) {
        engine::GameObject* go = Patient(uid);
        auto* f = go ? go->GetComponent<StillFigure>() : nullptr;
        return f ? f->row : -1;
    }
    // Picks the log lines that start with "Begin Init " and cuts off those 11 characters, so
    // "Begin Init TaskManager" gives "TaskManager". The log's order is kept, which lets a test
    // check the start-up sequence.
    std::vector<std::string> InitLines() const {
        std::vector<std::string> out;
        for (const auto& l : logLines())
            if (l.rfind("Begin Init ", 0) == 0) out.push_back(l.substr(11));
        return out;
    }

    std::unique_ptr<game::PlayerDataManager> save;
    game::GlobalProfile* profile = nullptr;
    engine::GameObject* holder = nullptr;
};

// ---------------------------------------------------------------- start-up

TEST_F(GameManagerTest, InitManagerStartsTheSceneThenMusicThenTheFirstPatient) {
    GameManager* gm = Start();

    EXPECT_EQ(InitLines(),
              (std::vector<std::string>{"GameManager", "ActorManager", "DiseaseManager", "BuildManager", "TaskManager"}));
    EXPECT_EQ(GameManager::instance, gm);
    EXPECT_EQ(GameManager::SenceCamera.get(), engine::Camera::main());
    ASSERT_NE(GameManager::SenceCamera.get(), nullptr);
    for (engine::Behaviour* m : std::vector<engine::Behaviour*>{game::ActorManager::instance, game::DiseaseManager::instance,
                                                                game::BuildManager::instance}) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->gameObject(), holder) << "the scene managers live beside GameManager";
    }
    EXPECT_EQ(game::SoundManager::bgms, (std::vector<std::string>{"BGM1", "BGM2", "BGM3"}));

    // the first patient came at once, through the desk, and is counted
    ASSERT_EQ(Queue(), 1u);
    const int first = Desk()->patientsList[0];
    ASSERT_NE(Patient(first), nullptr);
    EXPECT_TRUE(DiseaseOf(first) == kFlu || DiseaseOf(first) == kCough);
    const Vector3 at = Patient(first)->transform()->position();
    EXPECT_TRUE(at == profile->spawnClientPoint[0] || at == profile->spawnClientPoint[1]);
    EXPECT_EQ(GameManager::patientCounts, 1);
    EXPECT_FLOAT_EQ(gm->needTime, kBaseTime);

    // the count follows the disease component out again
    engine::Destroy(Patient(first));
    RunFrames(1);
    EXPECT_EQ(GameManager::patientCounts, 0);
}

TEST_F(GameManagerTest, StaffInTrainingAndTiredStaffAreBroughtBack) {
    // The trainee is expected to be parented to this room, so the room has to be built in the save
    // before Start().
    save->buildInfoDict.Set(kTrainRoom, game::BuildInfo(kTrainRoom, game::BuildingState::Built));
    const int64_t now = game::Util::GetTimeStamp();
    AddStaff(11, false, -1, 10).trainFinishTimestep = now + 120;  // still training
    AddStaff(12, false, -1, 10).trainFinishTimestep = now - 5;    // over while the game was closed
    // the earliest time there is: over, and no overflow on the way (a wrapped
    // difference would read as a training that never ends)
    AddStaff(13, false, -1, 10).trainFinishTimestep = std::numeric_limits<int64_t>::min();
    save->trainStaff = {11, 12, 13};
    AddStaff(21, true, kDesk, 0);                  // worn out at the desk
    AddStaff(22, true, kDesk, 4).isRest = true;    // the save says resting, but has energy
    AddStaff(23, true, kDesk, 0).trainRoomLevel = 1;  // training, not resting
    // The department's own list must name the staff too, matching the buildID given to each of
    // them above.
    save->buildInfoDict.at(kDesk).staffs = {21, 22, 23};

    Start();
    auto* actors = game::ActorManager::instance;

    engine::GameObject* trainee = actors->GetPawn(11);
    ASSERT_NE(trainee, nullptr);
    EXPECT_EQ(trainee->transform()->parent(), game::BuildManager::instance->GetBuild(kTrainRoom)->transform());
    auto* train = trainee->GetComponent<game::TrainStaffComp>();
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->Uid, 11);
    EXPECT_EQ(train->id, kDoctorRow);
    EXPECT_EQ(actors->GetPawn(12), nullptr) << "a finished training is settled by the training view";
    EXPECT_EQ(actors->GetPawn(13), nullptr);

    // resting is the isRest flag expected in the save after Start(), rests whether the actor
    // carries a RestStaffComp. Staff 22 shows that a saved flag is corrected by the energy, staff
    // 23 that training wins over an energy of 0.
    struct Case {
        int uid;
        bool resting;
        bool rests;
    };
    for (const Case& c : {Case{21, true, true}, Case{22, false, false}, Case{23, false, false}}) {
        SCOPED_TRACE(c.uid);
        engine::GameObject* actor = actors->GetPawn(c.uid);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->GetComponent<game::RestStaffComp>() != nullptr, c.rests);
        EXPECT_EQ(save->staffInfoDict.at(c.uid).isRest, c.resting);
    }
    EXPECT_EQ(actors->GetPawn(21)->GetComponent<game::RestStaffComp>()->Uid, 21);
    EXPECT_EQ(save->staffInfoDict.at(22).energy, 4) << "only isRest is stored back";
}

TEST_F(GameManagerTest, TiredStaffWithoutAnActorIsLeftAsSaved) {
    // posted at a department the save does not build: no actor to send to rest
    AddStaff(31, true, 7, 0).isRest = false;
    Start();
    EXPECT_FALSE(save->staffInfoDict.at(31).isRest);
    EXPECT_TRUE(LogContains("no actor to rest for staff 31"));
}

// ---------------------------------------------------------------- spawning

TEST_F(GameManagerTest, PatientsComeOneIntervalApart) {
    Start();
    ASSERT_EQ(Queue(), 1u);
    // Checks lie 0.2 s on either side of each spawn to leave room for the frame step. Counted from
    // the start they fall at 2.8 and 3.2 s, then at 5.8 and 6.2 s, around the spawns due at 3 and
    // 6 s.
    RunSeconds(kBaseTime - 0.2);
    EXPECT_EQ(Queue(), 1u);
    RunSeconds(0.4);
    EXPECT_EQ(Queue(), 2u);
    RunSeconds(kBaseTime - 0.4);
    EXPECT_EQ(Queue(), 2u);
    RunSeconds(0.4);
    EXPECT_EQ(Queue(), 3u);
}

TEST_F(GameManagerTest, FullReceptionQueueSkipsAttemptsAndTheSkipCountsForTheTimer) {
    profile->QianTaiMaxCount = 2;
    GameManager* gm = Start();
    RunSeconds(kBaseTime + 0.2);
    ASSERT_EQ(Queue(), 2u);
    // The run is now at 6.2 s and the skipped attempt was due at 6 s, so the timer should stand
    // near 0.2.
    RunSeconds(kBaseTime);  // this attempt finds the desk full
    EXPECT_EQ(Queue(), 2u);
    EXPECT_LT(gm->timer, 1.f) << "the skipped attempt restarted the timer";

    Desk()->patientsList.erase(Desk()->patientsList.begin());  // the desk sends one on
    // This brings the run to 8 s, while the next attempt is due at 9 s. The 1.4 s that follow end
    // at 9.4 s, just past it.
    RunSeconds(kBaseTime - 1.2);
    EXPECT_EQ(Queue(), 1u) << "no catching up: the next attempt is a full interval after the skipped one";
    RunSeconds(1.4);
    EXPECT_EQ(Queue(), 2u);
}

TEST_F(GameManagerTest, FullHospitalStopsTheTimerWhereItStood) {
    profile->YiYuanMaxCount = 3;
    GameManager* gm = Start();
    RunSeconds(1.0);
    // Only one patient exists; the static count is set by hand to reach the limit without waiting
    // for more arrivals.
    GameManager::patientCounts = 3;
    const float stood = gm->timer;
    RunSeconds(2 * kBaseTime);
    EXPECT_FLOAT_EQ(gm->timer, stood);
    EXPECT_EQ(Queue(), 1u);

    GameManager::patientCounts = 2;  // one is cured
    // With the timer stopped near 1 s, about 2 s of the interval are left. The check after 1.8 s
    // finds no new patient, and 0.4 s later there is one.
    RunSeconds(kBaseTime - stood - 0.2);
    EXPECT_EQ(Queue(), 1u);
    RunSeconds(0.4);
    EXPECT_EQ(Queue(), 2u);
}

TEST_F(GameManagerTest, NoUnlockedDiseaseMakesNoPatientAndTheTimerKeepsCycling) {
    save->diseases.clear();
    GameManager* gm = Start();
    EXPECT_EQ(Queue(), 0u);
    float highest = 0.f;
    bool restarted = false;
    // The timer is sampled after each frame, since a look at the end alone could not tell a timer
    // that restarts from one that stands still. A drop between two frames counts as a restart, and
    // the 0.1 s allowed below covers the frame that steps past the interval.
    for (int i = 0; i < 30 * 7; ++i) {
        const float before = gm->timer;
        RunFrames(1);
        highest = std::max(highest, gm->timer);
        restarted |= gm->timer < before;
    }
    EXPECT_TRUE(restarted);
    EXPECT_LE(highest, kBaseTime + 0.1f);
    EXPECT_EQ(Queue(), 0u);
    EXPECT_EQ(GameManager::patientCounts, 0);
}

TEST_F(GameManagerTest, ForcedDiseaseGoesToEveryPatientOnTheForcedClient) {
    profile->SpawnDiseaseID = kForcedOnly;
    save->diseases.clear();  // forcing works even before any research
    Start();
    // Spawns fall at 0, 3 and 6 s, so 6.4 s give three patients.
    RunSeconds(2 * kBaseTime + 0.4);
    ASSERT_EQ(Queue(), 3u);
    for (int uid : Desk()->patientsList) {
        EXPECT_EQ(DiseaseOf(uid), kForcedOnly);
        EXPECT_EQ(ClientOf(uid), game::ActorManager::kForcedDiseaseClient);
    }
}

TEST_F(GameManagerTest, AttemptsThatMakeNoPatientAreLogged) {
    struct Case {
        const char* what;
        int forced;
        bool noPoints;
        const char* log;
    };
    for (const Case& c : {Case{"disease without a row", 9999, false, "9999疾病病人生成失败"},
                          Case{"no spawn point", -1, true, "no spawn point"}}) {
        SCOPED_TRACE(c.what);
        profile->SpawnDiseaseID = c.forced;
        if (c.noPoints) profile->spawnClientPoint.clear();
        GameManager* gm = holder->GetComponent<GameManager>();
        // The first case has no manager yet, and Start() makes the attempt by itself. The second
        // reuses that manager and has to ask for the attempt directly.
        if (!gm) gm = Start();
        else gm->SpawnPatient();
        EXPECT_EQ(Queue(), 0u);
        EXPECT_TRUE(LogContains(c.log));
    }
}

TEST_F(GameManagerTest, GuideSpawnPlacesThePatientAndAnswersNothingWhenTheDeskIsFull) {
    profile->QianTaiMaxCount = 2;
    GameManager* gm = Start();
    // The first patient from Start() and this one fill the two places at the desk, so the second
    // guide call below must return null.
    engine::GameObject* patient = gm->SpawnPatientByGuide(Vector3(-20.f, 0.f, -95.f));
    ASSERT_NE(patient, nullptr);
    EXPECT_EQ(patient->transform()->position(), Vector3(-20.f, 0.f, -95.f));
    ASSERT_EQ(Queue(), 2u);
    EXPECT_EQ(Patient(Desk()->patientsList[1]), patient);
    EXPECT_EQ(gm->SpawnPatientByGuide(Vector3(0.f)), nullptr);
}

// ---------------------------------------------------------------- campaigns

TEST_F(GameManagerTest, CampaignShortensTheIntervalFromTheSpawnAfterNext) {
    GameManager* gm = Start();
    EXPECT_FLOAT_EQ(gm->needTime, kBaseTime);
    RunSeconds(1.0);
    save->propaganda = game::PropagandeInfo(1, game::Util::GetTimeStamp() + 600);  // addClient 1.0
    // The campaign starts at 1 s, but the spawn at 3 s still follows the old interval. Only then
    // is needTime worked out anew, as 3 / 2 = 1.5 s.
    RunSeconds(kBaseTime);
    ASSERT_EQ(Queue(), 2u) << "the interval in force ran out at the old rate";
    EXPECT_FLOAT_EQ(gm->needTime, kBaseTime / 2.f);
    // The run goes from 4 to 5.7 s. The next spawns are due at 4.5 and 6 s, so exactly one more
    // patient has come.
    RunSeconds(kBaseTime / 2.f + 0.2);
    EXPECT_EQ(Queue(), 3u);
}

// The factor is a static function of the save, the tables and the clock, so no manager is started.
// Only a campaign that has a row, has not ended and gives a usable share may change it from 1.
TEST_F(GameManagerTest, PropagandaFactorOfTheSavedCampaign) {
    const int64_t now = game::Util::GetTimeStamp();
    struct Case {
        const char* what;
        game::PropagandeInfo propa;
        float factor;
    };
    for (const Case& c : {Case{"none", game::PropagandeInfo(), 1.f},
                          Case{"running, addClient 1", game::PropagandeInfo(1, now + 60), 2.f},
                          Case{"unknown campaign", game::PropagandeInfo(7, now + 60), 1.f},
                          Case{"past its end, not cleared yet", game::PropagandeInfo(1, now - 1), 1.f},
                          Case{"a row that would stop the flow", game::PropagandeInfo(2, now + 60), 1.f}}) {
        save->propaganda = c.propa;
        EXPECT_FLOAT_EQ(GameManager::PropagandaFactor(), c.factor) << c.what;
    }
}

TEST_F(GameManagerTest, BuildOfALevelIsTheFirstInSaveOrder) {
    save->buildInfoDict.clear();
    // 2002 goes in before 2001, so a search by smallest id would answer 2001 for level 2 and fail.
    // The states are Unlock, not Built, so the lookup must not depend on a finished building.
    for (int id : {3002, 2002, 2001, 1})
        save->buildInfoDict.Set(id, game::BuildInfo(id, game::BuildingState::Unlock));
    struct Case {
        int levelID;
        int build;
    };
    // In these cases the level is the thousands part of the id: 2002 gives 2 and the desk's 1
    // gives 0. No id reaches 4000, so level 4 answers -1.
    for (const Case& c : {Case{2, 2002}, Case{3, 3002}, Case{0, 1}, Case{4, -1}})
        EXPECT_EQ(GameManager::GetBuildUIDBylevelID(c.levelID), c.build) << c.levelID;
}

}  // namespace
