// The achievement list: every unclaimed achievement, the finished ones first;
// a claimed one leaves the list.
#pragma once

#include "game/progression/TaskListView.h"
#include "game/progression/TaskManager.h"

namespace game {

class TaskChengJiuViewScript : public TaskListView {
public:
    static constexpr const char* kClassName = "TaskChengJiuViewScript";
    TaskChengJiuViewScript() : TaskListView(TaskManager::kChengJiuList, "1806|所有成就都已领取") {}

protected:
    int RowKey(const DataLayoutTask& row) const override { return row.id; }
    void AfterClaim(engine::UIButton* btn, int taskID) override;
};

}  // namespace game
