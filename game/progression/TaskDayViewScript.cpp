// The daily list after a claim: built again, so the next task of the claimed kind takes its row.
#include "game/progression/TaskDayViewScript.h"

#include "game/ui/ViewKit.h"

namespace game {

void TaskDayViewScript::AfterClaim(engine::UIButton*, int) {
    allBtnGet.clear();
    if (engine::UIGrid* g = grid.get()) ViewKit::ClearChildren(g->transform());
    taskItems.clear();
    UpdateList();
}

}  // namespace game
