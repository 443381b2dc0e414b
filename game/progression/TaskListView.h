// What the daily list and the achievement list share: rows made from one item
// template in a scrolling column, each filled from its task row (title,
// description, reward, progress, claim button), and the claim of a finished
// task. The two lists differ only in which rows they show and what a claim
// leaves behind.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "game/core/ViewObject.h"
#include "game/data/DataLayouts.h"

namespace game {

class TaskListView : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kItemPath = "UI/Items/TaskItem";
    static constexpr const char* kRewardEffect = "FX/D2/fx_dianji_jiangli";
    // Rows are at most this wide, so the texts stay near the claim button on wide screens.
    static constexpr float kMaxRowWidth = 1200.f;

    std::shared_ptr<engine::Template> resTaskItem;
    engine::Ref<engine::UIGrid> grid;
    // Claim buttons of claimable rows, with their task ids.
    std::vector<std::pair<engine::Ref<engine::UIButton>, int>> allBtnGet;
    // Rows shown: daily by TaskType, achievements by task id.
    std::map<int, engine::Ref<engine::GameObject>> taskItems;
    // Finished tasks of the list, claimed or not, in table order.
    std::vector<int> FinishedTasks;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void LateUpdate() override;

    void UpdateList();
    void UpdateItem(int taskID, engine::GameObject* go);
    // A claim button was clicked (it is UIButton::current).
    void GetReward();

    // The picture a row shows for what it asks: the department, disease or
    // equipment it names, or a sign of what it counts.
    static std::string TaskIcon(const DataLayoutTask& row);

protected:
    TaskListView(int bigType, const char* emptyKey) : bigType_(bigType), emptyKey_(emptyKey) {}
    // The key a row is shown under in `taskItems`.
    virtual int RowKey(const DataLayoutTask& row) const = 0;
    // After a claim was stored: the list shows what takes the row's place.
    virtual void AfterClaim(engine::UIButton* btn, int taskID) = 0;
    // Lays the rows out again and shows the note of an empty list.
    void Relayout();

private:
    void MakeRow(const DataLayoutTask& row);
    // Fits the column and its rows to the page's width.
    void FitList();

    int bigType_;
    const char* emptyKey_;
    float rowWidth_ = 0.f;
    float fittedWidth_ = 0.f;
};

}  // namespace game
