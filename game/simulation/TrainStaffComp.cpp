// A staff member training in the training room until its time is up.
#include "game/simulation/TrainStaffComp.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/AIMove.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"

namespace game {

// Keeps one trainee walking between the training room's spots and takes it out of the scene when
// its time is up. InitComp copies the stored record and gathers the spots; Update then runs two
// independent timers, one starting walks and one comparing the copied finish time with the clock
// about once a second. When that time has passed, TrainingEnds calls SettleTraining, which works
// on the stored player data alone, needs no figure and grants the experience once per training.
void TrainStaffComp::InitComp(int UniqueneID, int ID) {
    Uid = UniqueneID;
    id = ID;
    buildID = kTrainingRoom;
    if (PlayerDataManager::instance)
        if (const StaffInfo* stored = PlayerDataManager::GetStaffInfoDict().find(Uid)) si = *stored;
    Interval = static_cast<float>(engine::Random::Range(3, 10));
    timer = timer2 = 0.f;
    Interval2 = 1.f;
    patrolPos.clear();
    engine::GameObject* room = BuildManager::instance ? BuildManager::instance->GetBuild(kTrainingRoom) : nullptr;
    if (const DataLayoutBuild* row = GameDataManager::build.find(kTrainingRoom)) {
        // A name with no matching node adds no spot, so patrolPos can end up shorter than the
        // row's list, or empty.
        for (const std::string& name : row->staffPos)
            if (engine::Transform* t = SceneTool::FindNode(room, name)) patrolPos.push_back(t->position());
    }
    NewPoint();
}

void TrainStaffComp::NewPoint() {
    if (patrolPos.size() <= 1) return;
    AIMove* move = gameObject()->GetOrAddComponent<AIMove>();
    move->AIMoveTo(patrolPos[engine::Random::Range(0, static_cast<int>(patrolPos.size()) - 1)], nullptr);
}

void TrainStaffComp::Update() {
    // The walk timer has to come before the check below, whose early return would otherwise keep
    // it from advancing.
    if (timer > Interval) {
        NewPoint();
        timer = 0.f;
        Interval = static_cast<float>(engine::Random::Range(3, 10));
    } else {
        timer += engine::Time::deltaTime();
    }
    // At half a second a frame timer2 reads 0, 0.5, 1, 1.5; as 1 still counts as waiting, the
    // fourth update makes the check.
    if (timer2 <= Interval2) {
        timer2 += engine::Time::deltaTime();
        return;
    }
    timer2 = 0.f;
    if (si.trainFinishTimestep > Util::GetTimeStamp()) return;  // compared, not subtracted: no overflow
    TrainingEnds();
}

bool TrainStaffComp::SettleTraining(int uid) {
    if (!PlayerDataManager::instance) return false;
    const StaffInfo* stored = PlayerDataManager::GetStaffInfoDict().find(uid);
    const std::vector<int>& training = PlayerDataManager::GetTrainStaff();
    const bool listed = std::find(training.begin(), training.end(), uid) != training.end();
    // Settling writes a finish time of 0 and drops the list entry, so a second call for the same
    // uid stops here.
    if (!stored || stored->trainFinishTimestep == 0 || !listed) {
        // dismissed, cancelled or already settled: only a stale list entry can remain
        if (listed) PlayerDataManager::RemoveStaffFormTrainStaff(uid);
        return false;
    }
    StaffInfo done = *stored;
    const DataLayoutTrain* train = GameDataManager::train.find(done.trainRoomLevel);
    if (!train)
        engine::Debug::LogWarning("no training row " + std::to_string(done.trainRoomLevel) + " for staff " +
                                  std::to_string(uid) + "; the training ends without experience");
    // Without a row the gain is 0 but the rest still runs, so the member does not stay in
    // training. trainRoomLevel may be cleared only after the lookup above has used it.
    done = Util::AddStaffExp(done, train ? train->exp : 0);
    done.isOnJob = false;
    done.trainFinishTimestep = 0;
    done.trainRoomLevel = 0;
    PlayerDataManager::AddStaffInfoToDict(done);
    PlayerDataManager::RemoveStaffFormTrainStaff(uid);
    return true;
}

void TrainStaffComp::TrainingEnds() {
    if (IsDestroying()) return;
    // Settled from the stored record, not the copy taken at the start: the
    // training view may already have settled it (the experience must not
    // come twice), or the member may have been upgraded or dismissed since.
    if (SettleTraining(Uid)) {
        if (const StaffInfo* stored = PlayerDataManager::GetStaffInfoDict().find(Uid)) si = *stored;
        EventManager::CallEvent(GameEventType::OnTrainStaffChanged);
    }
    // The figure leaves even when SettleTraining returned false, because then the training is
    // already over elsewhere.
    if (ActorManager::instance) ActorManager::instance->DestoryPawn(Uid);
    else SceneTool::DestroyIfAlive(gameObject());
}

}  // namespace game
