// Task progress from the save data, and the red dots of claimable tasks.
#include "game/progression/TaskManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SimulationLinks.h"

namespace game {

namespace {

// Works out task progress from saved data and publishes how many finished tasks await a claim.
// GetTaskProgress picks a counting helper by task type, CheckTaskFinished compares its result with
// the row's `number`, and CountClaimable applies that to the unclaimed rows of one list.
// PushTaskCheck sends both totals to the red dots, at start and whenever PlayerInfoChanged is
// raised. No progress is cached, so each call reflects the current save.
int BuiltCount(int buildID) {
    const BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(buildID);
    return bi && bi->buildingState == BuildingState::Built ? 1 : 0;
}

// For PerfectBuild the row's `number` is the area: one department of it with
// every piece of equipment at the top makes the whole count.
int PerfectBuildCount(int area) {
    const BuildManager* bm = BuildManager::instance;
    if (!bm) return 0;
    auto it = bm->areaBuilds.find(area);
    if (it == bm->areaBuilds.end()) return 0;
    // For area 3 one complete department returns 3, which meets the row's `number` of 3; otherwise
    // the result is 0, with no partial progress.
    for (int bid : it->second)
        if (BuildManager::CalFinishProgress(bid) >= 1.f) return area;
    return 0;
}

// A total that was never recorded counts as 0.
int CollectCount(int type) {
    const int* total = PlayerDataManager::GetCollectsInfoDict().find(type);
    return total ? *total : 0;
}

int StaffCount(int staffID) {
    int n = 0;
    for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict()) n += si.id == staffID;
    return n;
}

// Pieces of the target's type at its level or above, over every department.
int EquipmentCount(int equipID) {
    const int type = Util::GetTypeIDByID(equipID);
    const int level = Util::GetLevelByID(equipID);
    int n = 0;
    for (const auto& [bid, bi] : PlayerDataManager::GetBuildInfoDict())
        for (int eid : bi.equips) n += Util::GetTypeIDByID(eid) == type && Util::GetLevelByID(eid) >= level;
    return n;
}

}  // namespace

TaskManager::~TaskManager() {
    // Clears the pointer only if it is still this object, so destroying an old manager doesn't
    // unset a newer one.
    if (instance == this) instance = nullptr;
}

void TaskManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    // Called directly so the dots are right before the first change event arrives.
    PushTaskCheck();
    EventManager::BindEvent(GameEventType::PlayerInfoChanged, this, [this] { PushTaskCheck(); });
}

// Returns a raw count that may exceed `number`, such as 7 for a row asking for 5. Without player
// data, or for an unknown type, it is 0.
int TaskManager::GetTaskProgress(const DataLayoutTask& dlt) {
    if (!PlayerDataManager::instance) return 0;
    switch (static_cast<TaskType>(dlt.type)) {
        case TaskType::Building: return BuiltCount(dlt.targetID);
        case TaskType::Collect:
            if (dlt.targetID == static_cast<int>(CollectType::PerfectBuild)) return PerfectBuildCount(dlt.number);
            return CollectCount(dlt.targetID);
        case TaskType::UnlockDiseases: {
            const std::vector<int>& known = PlayerDataManager::GetDiseases();
            return std::find(known.begin(), known.end(), dlt.targetID) != known.end() ? 1 : 0;
        }
        case TaskType::HaveStaff: return StaffCount(dlt.targetID);
        case TaskType::BuildingEquipment: return EquipmentCount(dlt.targetID);
    }
    return 0;
}

bool TaskManager::CheckTaskFinished(const DataLayoutTask& dlt) { return GetTaskProgress(dlt) >= dlt.number; }

// Before player data exists nothing counts as claimed.
bool TaskManager::IsClaimed(int taskID) {
    if (!PlayerDataManager::instance) return false;
    const std::vector<int>& done = PlayerDataManager::GetCompTasks();
    return std::find(done.begin(), done.end(), taskID) != done.end();
}

int TaskManager::CountClaimable(int bigType) {
    int n = 0;
    for (const auto& [id, row] : GameDataManager::task)
        if (row.bigType == bigType && !IsClaimed(id) && CheckTaskFinished(row)) ++n;
    return n;
}

void TaskManager::PushTaskCheck() {
    // Leaves the dots as they are while there is no save to count from.
    if (!PlayerDataManager::instance) return;
    // both counted before either is set: a dot's listeners run inside the call
    const int day = CountClaimable(kDayList);
    const int chengJiu = CountClaimable(kChengJiuList);
    SimulationLinks::UpdateRedNode(kDayRedNode, day);
    SimulationLinks::UpdateRedNode(kChengJiuRedNode, chengJiu);
}

}  // namespace game
