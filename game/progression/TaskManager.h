// Daily tasks and achievements: whether a task row is finished (always
// recomputed from the save, only the claim is stored) and the two red dots
// that count the finished tasks nobody has claimed yet.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/core/ManagerObject.h"
#include "game/data/DataLayouts.h"

namespace game {

// What a task row's `type` counts.
enum class TaskType : int32_t { Building = 1, Collect = 2, UnlockDiseases = 3, HaveStaff = 4, BuildingEquipment = 5 };
// What a task row's `rewardType` pays.
enum class RewardType : int32_t { Money = 1, Crad = 2 };

class TaskManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "TaskManager";
    // The two lists, by `bigType`; rows of any other kind appear nowhere.
    static constexpr int kDayList = 4;
    static constexpr int kChengJiuList = 2;
    static constexpr const char* kDayRedNode = "Task.Day";
    static constexpr const char* kChengJiuRedNode = "Task.ChengJiu";

    static inline TaskManager* instance = nullptr;

    ~TaskManager() override;

    // Counts the dots once, then again after every save.
    void InitManager() override;

    // How far the player is with row `dlt`, from the save (and, for a
    // completed department, the departments in the scene). The rows of both
    // lists, the menu's task panel and the dots all read this one count.
    static int GetTaskProgress(const DataLayoutTask& dlt);
    static bool CheckTaskFinished(const DataLayoutTask& dlt);
    static bool IsClaimed(int taskID);
    // Finished, unclaimed rows of one list.
    static int CountClaimable(int bigType);

    // Sets "Task.Day" and "Task.ChengJiu" to the claimable counts.
    void PushTaskCheck();
};

}  // namespace game
