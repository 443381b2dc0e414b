// The daily task list: one row for each kind of task, the finished one of
// that kind when there is one, else the next; a claim brings up the next.
#pragma once

#include "game/progression/TaskListView.h"
#include "game/progression/TaskManager.h"

namespace game {

class TaskDayViewScript : public TaskListView {
public:
    static constexpr const char* kClassName = "TaskDayViewScript";
    TaskDayViewScript() : TaskListView(TaskManager::kDayList, "1805|所有任务都已完成") {}

protected:
    int RowKey(const DataLayoutTask& row) const override { return row.type; }
    void AfterClaim(engine::UIButton* btn, int taskID) override;
};

}  // namespace game
