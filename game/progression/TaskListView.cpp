// Building, filling and claiming the rows of the two task lists.
#include "game/progression/TaskListView.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/progression/TaskManager.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

// Builds the task rows, keeps them fitted to the screen and pays out claims. InitView loads the
// template, sizes the column and lets UpdateList create rows, each filled by UpdateItem. A
// finished row's button is recorded in `allBtnGet`, through which GetReward finds the task that
// was clicked. After storing the claim it calls the subclass's AfterClaim, which must drop the
// button's entry and bring `taskItems` up to date. RowKey decides how many tasks can be shown at
// once, since each key holds one row.
constexpr const char* kListPath = "List";
constexpr const char* kGridPath = "List/Grid";

// Width of the screen in UI units.
float ScreenUnitsWide() {
    engine::GameObject* root = UIManager::uiRoot.get();
    auto* ui = root ? root->GetComponent<engine::UIRoot>() : nullptr;
    // Without a UI root the layout still gets a plausible width instead of zero.
    return ui ? ui->activeWidth() : 1280.f;
}

}  // namespace

// Each case looks its target up in the matching table. A target that isn't found leaves the switch
// and gets the general task icon, so the result is never empty for want of a table row.
std::string TaskListView::TaskIcon(const DataLayoutTask& row) {
    switch (static_cast<TaskType>(row.type)) {
        case TaskType::Building:
            if (const DataLayoutBuild* b = GameDataManager::build.find(row.targetID)) return b->icon;
            break;
        case TaskType::UnlockDiseases:
            if (const DataLayoutDiseases* d = GameDataManager::diseases.find(row.targetID)) return d->icon;
            break;
        case TaskType::HaveStaff:
            if (const DataLayoutStaff* s = GameDataManager::staff.find(row.targetID)) return s->headIcon;
            break;
        case TaskType::BuildingEquipment:
            if (const DataLayoutEquipment* e = GameDataManager::equipment.find(row.targetID)) return e->icon;
            break;
        case TaskType::Collect:
            switch (static_cast<CollectType>(row.targetID)) {
                case CollectType::Coin: return "Icon/Other/icon_coin";
                case CollectType::Gem: return "Icon/Other/icon_gem";
                case CollectType::Rep: return "Icon/Other/icon_exp";
                case CollectType::CureNum: return "Icon/Other/icon_heart";
                case CollectType::HospitalLevel: return "Icon/Menu/icon_rep";
                // Here `number` holds an area id, not an amount, as in TaskManager's progress
                // count.
                case CollectType::PerfectBuild:
                    // the area's first department stands for it
                    if (const DataLayoutArea* a = GameDataManager::area.find(row.number); a && !a->buildID.empty())
                        if (const DataLayoutBuild* b = GameDataManager::build.find(a->buildID.front())) return b->icon;
                    break;
            }
            // cures of one disease count under the disease's id
            if (const DataLayoutDiseases* d = GameDataManager::diseases.find(row.targetID)) return d->icon;
            break;
    }
    return "Icon/Menu/icon_task";
}

// FitList has to run before UpdateList because MakeRow gives each new card `rowWidth_`, which is
// still 0 until then. The scroll position is reset last, once the rows are in place.
void TaskListView::InitView(const ViewArgs&) {
    resTaskItem = Util::LoadRes<engine::Template>(kItemPath);
    grid = ViewKit::Get<engine::UIGrid>(gameObject(), kGridPath);
    allBtnGet.clear();
    taskItems.clear();
    FinishedTasks.clear();
    if (!resTaskItem || !grid) {
        engine::Debug::LogError(std::string(gameObject()->name()) + ": no task row template or list");
        return;
    }
    FitList();
    UpdateList();
    if (auto* scroll = ViewKit::Get<engine::UIScrollView>(gameObject(), kListPath)) scroll->ResetPosition();
}

// Catches a change of screen width while the list is open; on other frames it costs one
// comparison.
void TaskListView::LateUpdate() {
    if (ScreenUnitsWide() != fittedWidth_) FitList();
}

void TaskListView::FitList() {
    // the page is 16 units in from the screen's sides, the list 24 inside it
    fittedWidth_ = ScreenUnitsWide();
    // A screen 1000 units wide gives 1000 - 32 - 48 = 920. At 1280 the result is exactly the 1200
    // cap, and wider screens stay there.
    const float inner = fittedWidth_ - 32.f - 48.f;
    rowWidth_ = std::min(inner, kMaxRowWidth);
    engine::GameObject* list = ViewKit::Node(gameObject(), kListPath);
    if (!list) return;
    if (auto* panel = list->GetComponent<engine::UIPanel>()) {
        const engine::Vector4 clip = panel->baseClipRegion();
        // Only the width changes; the height comes from the template. The hit box gets the same
        // size so that touches match the visible area.
        panel->SetBaseClipRegion(engine::Vector4(0.f, 0.f, rowWidth_, clip.w));
        if (auto* hit = list->GetComponent<engine::UIHitBox>()) hit->size = engine::Vector2(rowWidth_, clip.w);
    }
    if (engine::UIGrid* g = grid.get()) {
        g->cellWidth = rowWidth_;
        for (const auto& [key, item] : taskItems)
            if (engine::GameObject* go = item.get())
                if (auto* card = go->GetComponent<engine::UIWidget>()) card->SetWidth((int)rowWidth_);
        g->Reposition();
    }
}

// Adds rows for keys that have none and leaves existing rows alone, so a full rebuild needs
// `taskItems` cleared first. Example for a daily kind with tasks 1 (claimed), 2 (unfinished) and 3
// (finished): the first pass shows 3, and the second skips 2 because the key is taken. Were 3
// unfinished as well, 2 would be shown.
void TaskListView::UpdateList() {
    FinishedTasks.clear();
    for (const auto& [id, row] : GameDataManager::task)
        if (row.bigType == bigType_ && TaskManager::CheckTaskFinished(row)) FinishedTasks.push_back(id);
    // finished rows first, then the first unclaimed row of each key
    for (int id : FinishedTasks) {
        const DataLayoutTask* row = GameDataManager::task.find(id);
        if (row && !TaskManager::IsClaimed(id) && !taskItems.count(RowKey(*row))) MakeRow(*row);
    }
    for (const auto& [id, row] : GameDataManager::task)
        if (row.bigType == bigType_ && !TaskManager::IsClaimed(id) && !taskItems.count(RowKey(row))) MakeRow(row);
    Relayout();
}

void TaskListView::MakeRow(const DataLayoutTask& row) {
    engine::UIGrid* g = grid.get();
    if (!g || !resTaskItem) return;
    engine::GameObject* go = engine::Instantiate(resTaskItem, g->transform());
    if (!go) return;
    go->SetName("Task" + std::to_string(row.id));
    if (auto* card = go->GetComponent<engine::UIWidget>()) card->SetWidth((int)rowWidth_);
    // Registered under its key at once, since UpdateList checks this map before making the next
    // row.
    taskItems[RowKey(row)] = go;
    UpdateItem(row.id, go);
}

void TaskListView::Relayout() {
    if (engine::UIGrid* g = grid.get()) g->Reposition();
    ViewKit::Show(gameObject(), "Empty", taskItems.empty());
    if (taskItems.empty()) ViewKit::SetKey(gameObject(), "Empty", emptyKey_);
}

// Can be called again for a row already on screen: texts, bar and lock are rewritten, and the
// click handler is added only once.
void TaskListView::UpdateItem(int taskID, engine::GameObject* go) {
    const DataLayoutTask* row = GameDataManager::task.find(taskID);
    if (!row || !go) return;
    ViewKit::SetKey(go, "Title", row->taskName);
    ViewKit::SetKey(go, "Desc", row->task);
    ViewKit::SetText(go, "Reward/Num", std::to_string(row->rewardNum));
    if (row->rewardType == static_cast<int>(RewardType::Crad)) ViewKit::SetIcon(go, "Reward/Icon", "Icon/Other/icon_gem");
    else if (row->rewardType == static_cast<int>(RewardType::Money)) ViewKit::SetIcon(go, "Reward/Icon", "Icon/Other/icon_coin");
    ViewKit::SetIcon(go, "Icon", TaskIcon(*row));

    const int count = TaskManager::GetTaskProgress(*row);
    // a row asking for nothing is simply done
    const float fill = row->number > 0 ? (float)count / (float)row->number : 1.f;
    if (auto* bar = ViewKit::Get<engine::UIProgressBar>(go, "Bar")) bar->SetValue(fill);
    // Progress for such a task is either 0 or the area id, so a count like "3/3" would tell the
    // player nothing.
    const bool perfectBuild = row->type == static_cast<int>(TaskType::Collect) &&
                              row->targetID == static_cast<int>(CollectType::PerfectBuild);
    const bool showCount = !perfectBuild && row->number != 1;
    ViewKit::Show(go, "Bar/Count", showCount);
    if (showCount) ViewKit::SetText(go, "Bar/Count", std::to_string(count) + "/" + std::to_string(row->number));

    engine::GameObject* btnObj = ViewKit::Node(go, "BtnGet");
    auto* btn = btnObj ? btnObj->GetComponent<engine::UIButton>() : nullptr;
    if (!btn) return;
    // The same test as TaskManager::CheckTaskFinished, made on the count already fetched, so
    // button and red dot agree.
    const bool finished = count >= row->number;
    ViewKit::SetPressable(btnObj, finished);
    ViewKit::Show(btnObj, "Lock", !finished);
    if (!finished) return;
    // A second entry would also push a second handler onto the same button.
    const bool known = std::any_of(allBtnGet.begin(), allBtnGet.end(), [btn](const auto& e) { return e.first == btn; });
    if (known) return;
    allBtnGet.emplace_back(btn, taskID);
    btn->onClick.push_back([this] { GetReward(); });
}

// Order matters here. The effect is placed while the button still exists, the claim is stored
// before AfterClaim because a rebuild asks IsClaimed, and the reward is paid last. A button absent
// from `allBtnGet` is ignored, which also stops a repeated click once AfterClaim has removed its
// entry.
void TaskListView::GetReward() {
    engine::UIButton* btn = engine::UIButton::current;
    auto it = std::find_if(allBtnGet.begin(), allBtnGet.end(), [btn](const auto& e) { return btn && e.first == btn; });
    if (it == allBtnGet.end()) return;
    // Copied out because AfterClaim erases from the vector and invalidates `it`.
    const int taskID = it->second;
    const DataLayoutTask* row = GameDataManager::task.find(taskID);

    // The sparkle outlives the row it starts on. It is made by another part
    // of the game: until it exists the claim simply goes without it.
    const bool effectExists = engine::Resources::Exists(kRewardEffect, engine::Template::kExtensions);
    if (effectExists) {
        engine::Transform* anchor = nullptr;
        if (engine::GameObject* at = ViewKit::Node(btn->gameObject(), "FxPos")) anchor = at->transform();
        if (auto fx = Util::LoadRes<engine::Template>(kRewardEffect); fx && anchor) {
            // Created at the anchor to take its place, then moved under the page, because the row
            // may be destroyed a moment later.
            if (engine::GameObject* go = engine::Instantiate(fx, anchor)) go->transform()->SetParent(gameObject()->transform(), true);
        }
    }

    PlayerDataManager::AddTaskToCompTasks(taskID);
    AfterClaim(btn, taskID);
    // a shorter list scrolled to its end springs back instead of showing a gap
    if (auto* scroll = ViewKit::Get<engine::UIScrollView>(gameObject(), kListPath)) scroll->RestrictWithinBounds(false);
    // With no table row the claim stays stored, but there is nothing to pay.
    if (!row) return;
    if (row->rewardType == static_cast<int>(RewardType::Crad)) {
        PlayerDataManager::AddGem(row->rewardNum);
        EventManager::CallEvent(GameEventType::TipsGemAdd, row->rewardNum);
    } else if (row->rewardType == static_cast<int>(RewardType::Money)) {
        PlayerDataManager::AddCoin(row->rewardNum);
        EventManager::CallEvent(GameEventType::TipsCoinAdd, row->rewardNum);
    }
}

}  // namespace game
