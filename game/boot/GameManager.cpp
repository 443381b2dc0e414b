// Set-up of the hospital scene and the steady flow of patients into the
// reception desk.
#include "game/boot/GameManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "game/core/EventManager.h"
#include "game/core/GameEventType.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/RedTreeManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/progression/TaskManager.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseManager.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/simulation/SimulationLinks.h"
#include "game/simulation/TrainStaffComp.h"

namespace game {

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    SenceCamera = engine::Camera::main();
    initialised_ = true;
    // the saved quality switch, or after a restart it would show on while the effect is off
    if (PlayerDataManager::instance) engine::RenderQuality::SetHigh(PlayerDataManager::GetSetting().enableQuality);

    // Before anything can make a patient: the disease components count here.
    SimulationLinks::addPatientCount = [](int delta) { patientCounts += delta; };

    // The scene managers, each attached here and initialised at once, in this
    // order. GuideManager goes after RedTreeManager once it is written.
    // The tree first, every dot off; the checks below light it again.
    gameObject()->AddComponent<RedTreeManager>()->InitManager();
    SimulationLinks::updateRedNode = [](const std::string& name, int value) {
        if (RedTreeManager::instance) RedTreeManager::instance->UpdateNode(name, value);
    };
    gameObject()->AddComponent<ActorManager>()->InitManager();
    gameObject()->AddComponent<DiseaseManager>()->InitManager();
    // departments, their equipment and the staff actors at their posts
    gameObject()->AddComponent<BuildManager>()->InitManager();
    PlugTimer();
    gameObject()->AddComponent<TimerManager>()->InitManager();
    // after the departments: a completed one counts for its tasks
    gameObject()->AddComponent<TaskManager>()->InitManager();
    // The checks run on every save; once now too, or the dots of a restarted
    // game would stay dark until its first save.
    BuildManager::instance->PushCheckNewUnlock();
    DiseaseManager::instance->PushNewDiseaseUnlock();

    SoundManager::PlayBGM(std::vector<std::string>{"BGM1", "BGM2", "BGM3"});

    RestoreTraining();
    RestoreRest();

    SpawnPatient();
    needTime = GlobalProfile::YY_spawnPatientBaseTime() / PropagandaFactor();

    // --look-at: start over a chosen spot (screenshots of one department)
    if (const engine::Application* app = engine::Application::instance(); app && app->options().hasLookAt)
        PlayerInputManager::LookAtPoint(engine::Vector3(app->options().lookAtX, 0.f, app->options().lookAtZ), 0.f);
}

void GameManager::PlugTimer() {
    TimerManager::Links& l = TimerManager::links;
    l.propaID = [] { return PlayerDataManager::instance ? PlayerDataManager::GetPropa().propaID : -1; };
    l.propaEnd = [] { return PlayerDataManager::instance ? PlayerDataManager::GetPropa().endTimestemp : int64_t(0); };
    l.endPropa = [] {
        if (PlayerDataManager::instance) PlayerDataManager::SetPropa(PropagandeInfo(-1, 0));
    };
    l.now = [] { return Util::GetTimeStamp(); };
    l.redFinished = [](const std::string& name) {
        if (!PlayerDataManager::instance) return false;
        const std::vector<std::string>& done = PlayerDataManager::GetFinishedRedPoints();
        return std::find(done.begin(), done.end(), name) != done.end();
    };
    l.updateRedNode = [](const std::string& name, int value) { SimulationLinks::UpdateRedNode(name, value); };
}

void GameManager::RestoreTraining() {
    if (!PlayerDataManager::instance || !ActorManager::instance) return;
    // a copy: restoring must not depend on the list staying put
    const std::vector<int> trainees = PlayerDataManager::GetTrainStaff();
    engine::GameObject* room = BuildManager::instance ? BuildManager::instance->GetBuild(kTrainingRoom) : nullptr;
    bool settled = false;
    for (int uid : trainees) {
        const StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(uid);
        if (!si) continue;
        // Over while the game was closed: settled now, so the member is free
        // again without a visit to the training view (compared, not
        // subtracted: a hand-edited end time cannot overflow).
        if (si->trainFinishTimestep <= Util::GetTimeStamp()) {
            if (TrainStaffComp::SettleTraining(uid)) settled = true;
            continue;
        }
        if (!room) {
            engine::Debug::LogWarning("no training room in the scene for staff " + std::to_string(uid));
            continue;
        }
        const int row = si->id;
        engine::GameObject* actor = ActorManager::instance->CreateStaff(uid, room->transform());
        if (!actor) continue;
        actor->AddComponent<TrainStaffComp>()->InitComp(uid, row);
    }
    if (settled) EventManager::CallEvent(GameEventType::OnTrainStaffChanged);
}

void GameManager::RestoreRest() {
    if (!PlayerDataManager::instance) return;
    std::vector<int> onDuty;
    for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict())
        // a training in a room of level 0 also stores level 0: its end time tells it apart
        if (si.isOnJob && si.trainRoomLevel == 0 && si.trainFinishTimestep == 0) onDuty.push_back(uid);

    for (int uid : onDuty) {
        const StaffInfo* stored = PlayerDataManager::GetStaffInfoDict().find(uid);
        if (!stored) continue;
        bool rest = false;
        if (stored->energy == 0) {
            engine::GameObject* actor = ActorManager::instance ? ActorManager::instance->GetPawn(uid) : nullptr;
            if (!actor) {
                // nobody in the scene to send to rest: leave the record as saved
                engine::Debug::LogWarning("no actor to rest for staff " + std::to_string(uid));
                continue;
            }
            actor->AddComponent<RestStaffComp>()->InitComp(uid, stored->id);
            rest = true;
        }
        // read again: starting a rest may have stored the record itself
        stored = PlayerDataManager::GetStaffInfoDict().find(uid);
        if (!stored) continue;
        StaffInfo si = *stored;
        si.isRest = rest;
        PlayerDataManager::AddStaffInfoToDict(si);
    }
}

float GameManager::PropagandaFactor() {
    if (!PlayerDataManager::instance) return 1.f;
    const PropagandeInfo propa = PlayerDataManager::GetPropa();
    const DataLayoutPropaganda* row = GameDataManager::propaganda.find(propa.propaID);
    if (!row) return 1.f;
    // A campaign past its end no longer draws patients, even before the
    // one-second timer clears it from the save.
    if (propa.endTimestemp <= Util::GetTimeStamp()) return 1.f;
    const float factor = 1.f + row->addClient;
    // a row that would stop or reverse the flow is treated as no campaign
    return factor > 0.f ? factor : 1.f;
}

void GameManager::Update() {
    if (!initialised_) return;
    if (patientCounts >= GlobalProfile::YY_YiYuanMaxCount()) return;
    if (spawnSpeed <= 0.f) return;
    if (timer > needTime / spawnSpeed) {
        timer = 0.f;
        ++spawnAttempts;
        needTime = GlobalProfile::YY_spawnPatientBaseTime() / PropagandaFactor();
        SpawnPatient();
    } else {
        timer += engine::Time::deltaTime();
    }
}

void GameManager::SpawnPatient() { TrySpawn(nullptr); }

engine::GameObject* GameManager::SpawnPatientByGuide(engine::Vector3 pos) { return TrySpawn(&pos); }

engine::GameObject* GameManager::TrySpawn(const engine::Vector3* pos) {
    if (!ActorManager::instance || !BuildManager::instance || !PlayerDataManager::instance) return nullptr;

    engine::GameObject* deskObject = BuildManager::instance->GetBuild(kReceptionDesk);
    BuildComp* desk = deskObject ? deskObject->GetComponent<BuildComp>() : nullptr;
    if (!desk) {
        // a patient nobody lists would stand at the door for good
        engine::Debug::LogWarning("no reception desk in the scene: no patient");
        return nullptr;
    }
    if ((int)desk->patientsList.size() >= GlobalProfile::YY_QianTaiMaxCount()) return nullptr;

    const std::vector<int>& unlocked = PlayerDataManager::GetDiseases();
    const int forced = GlobalProfile::YY_SpawnDiseaseID();
    if (unlocked.empty() && forced == GlobalProfile::kRandomDisease) return nullptr;
    const int disease = forced != GlobalProfile::kRandomDisease
                            ? forced
                            : unlocked[engine::Random::Range(0, (int)unlocked.size())];

    engine::Vector3 at(0.f);
    if (pos) {
        at = *pos;
    } else {
        const std::vector<engine::Vector3>& points = GlobalProfile::YY_spawnClientPoint();
        if (points.empty()) {
            engine::Debug::LogWarning("no spawn point set on the scene: no patient");
            return nullptr;
        }
        at = points[engine::Random::Range(0, (int)points.size())];
    }

    engine::GameObject* patient =
        ActorManager::instance->CreateClientByDiseaseID(disease, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    if (!patient) {
        engine::Debug::LogError(std::to_string(disease) + "疾病病人生成失败");
        return nullptr;
    }

    int uid = -1;
    if (PatientComp* comp = patient->GetComponent<PatientComp>()) {
        uid = comp->GetUID();
    } else {
        // a client row with another behaviour: its id is its key among the pawns
        for (const auto& [key, ref] : ActorManager::instance->pawns)
            if (ref.get() == patient) uid = key;
    }
    EventManager::CallEvent(GameEventType::AddPatientToBuild, uid, (int)kReceptionDesk);
    return patient;
}

int GameManager::GetBuildUIDBylevelID(int levelID) {
    if (!PlayerDataManager::instance) return -1;
    for (const auto& [key, bi] : PlayerDataManager::GetBuildInfoDict())
        if (bi.id / 1000 == levelID) return bi.id;
    return -1;
}

}  // namespace game
