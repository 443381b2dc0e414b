// The training view: places drawn from the training list and the room's
// level, a countdown refreshed once a second, and cancelling.
#include "game/staff/TrainStaffViewScript.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/TrainStaffComp.h"
#include "game/staff/StaffTool.h"
#include "game/staff/StaffViewTool.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// Draws the training room's places and keeps them in step with the stored records. UpdateItems
// rebuilds the whole row: it settles trainings that are over, makes a slot for each one still
// running and adds the free places. Between rebuilds, Update counts up to `interval` and
// RefreshTimes rewrites only the time texts. The selection is a uid in currSelectStaffUID, set by
// OnSelectItem, used by OnCancelBtnClick, and restored or cleared by each completed rebuild.
// RefreshTimes asks for a rebuild when a training has run out and no figure is there to settle it.
constexpr const char* kGrid = "SlotList/Grid";
constexpr const char* kCancel = "BtnCancel";

// Replaces the first occurrence only, and returns a text without the mark unchanged, so a
// translation that leaves a mark out still shows.
std::string Fill(std::string text, const std::string& mark, const std::string& value) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

std::string TrainStaffViewScript::TimeText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void TrainStaffViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    ViewKit::Show(root, kCancel, false);
    ViewKit::OnClick(root, kCancel, [this] { OnCancelBtnClick(); });
    ViewKit::OnClick(root, "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    ViewKit::OnClick(root, "BtnRoom", [] {
        UIManager::AddView("BuildInfoView", {StaffViewTool::kTrainingRoom});
        UIManager::RemoveView(kViewName);
    });
    UpdateItems();
    EventManager::BindEvent(GameEventType::OnTrainStaffChanged, this, [this] { UpdateItems(); });
    // A language switch needs only the rule redrawn: the slots hold icons and digits, no
    // translated text.
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { ShowRule(); });
}

void TrainStaffViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void TrainStaffViewScript::ShowRule() {
    const DataLayoutTrain* row = GameDataManager::train.find(StaffViewTool::GetTrainLevel());
    // The duration is in seconds and is rounded up to whole minutes: 60 gives (60 + 59) / 60 = 1,
    // and 61 gives 2. Without a row for the current level the rule is emptied.
    ViewKit::SetText(gameObject(), "Rule",
                     row ? Fill(Fill(Util::GetLocalString("1790|每次培训{0}分钟，经验+{1}"), "{0}",
                                     std::to_string((row->time + 59) / 60)),
                                "{1}", std::to_string(row->exp))
                         : std::string());
}

void TrainStaffViewScript::UpdateItems() {
    engine::GameObject* root = gameObject();
    engine::GameObject* grid = ViewKit::Node(root, kGrid);
    if (!grid || !PlayerDataManager::instance) return;
    ViewKit::ClearChildren(grid->transform());
    // Cleared together with the grid, since the entries refer to the slots just removed.
    items.clear();
    ShowRule();

    const int64_t now = Util::GetTimeStamp();
    // a copy: settling removes entries from the list being walked
    const std::vector<int> trainees = PlayerDataManager::GetTrainStaff();
    bool settled = false;
    for (int uid : trainees) {
        const StaffInfo* si = StaffTool::Info(uid);
        if (!si) {
            engine::Debug::LogWarning("training list names staff " + std::to_string(uid) + ", who is not stored; dropped");
            // Taken off the stored list and not just skipped, or the entry would go on filling a
            // place in the count below.
            PlayerDataManager::RemoveStaffFormTrainStaff(uid);
            continue;
        }
        if (si->trainFinishTimestep <= now) {
            // over: settled here, and the figure goes too, or its old copy
            // of the record would be stored again at its next check
            if (TrainStaffComp::SettleTraining(uid)) settled = true;
            if (ActorManager::instance && ActorManager::instance->GetPawn(uid)) ActorManager::instance->DestoryPawn(uid);
            continue;
        }
        engine::GameObject* item = ViewKit::Spawn(kSlotTemplate, grid->transform(), "Trainee" + std::to_string(uid));
        if (!item) return;
        const DataLayoutStaff* row = StaffViewTool::Row(si->id);
        ViewKit::SetIcon(item, "Icon", row ? row->headIcon : std::string());
        ViewKit::SetText(item, "Time", TimeText(si->trainFinishTimestep - now));
        auto* button = item->GetComponent<engine::UIButton>();
        // The entry is added even when the slot has no button, because the row width below is
        // worked out from the size of `items`.
        engine::Ref<engine::UIButton> ref(button);
        if (button) button->onClick.push_back([this, ref] { OnSelectItem(ref.get()); });
        items.emplace_back(ref, uid);
    }

    const DataLayoutTrain* train = GameDataManager::train.find(StaffViewTool::GetTrainLevel());
    const int places = train ? train->numberPeople : 0;
    // Counted again after the loop, as settled and dropped trainees have left the list. With 4
    // places and 3 trainees of whom one was settled, `taken` is 2 and two free places follow.
    const int taken = static_cast<int>(PlayerDataManager::GetTrainStaff().size());
    for (int n = taken; n < places; ++n) {
        engine::GameObject* item = ViewKit::Spawn(kSlotTemplate, grid->transform(), "Free" + std::to_string(n - taken));
        if (!item) return;
        ViewKit::SetIcon(item, "Icon", kFreeSlotIcon);
        ViewKit::Show(item, "Time", false);
        auto* button = item->GetComponent<engine::UIButton>();
        if (button) button->onClick.push_back([] { UIManager::AddView(kSelectView); });
        items.emplace_back(engine::Ref<engine::UIButton>(button), -1);
    }
    if (auto* g = grid->GetComponent<engine::UIGrid>()) {
        const auto* panel = ViewKit::Get<engine::UIPanel>(root, "SlotList");
        const float clip = panel ? panel->baseClipRegion().z : 0.f;
        // The grid's position is the centre of its first cell. With a clip width of 600 and cells
        // of 100, -300 + 50 = -250 puts the first cell against the left edge. Three slots make a
        // row of 300, which fits, so the grid moves to -100 and the cells stand at -100, 0 and
        // 100. That move has to come last, because it replaces the left-hand start set before the
        // scroll reset.
        const float row = g->cellWidth * static_cast<float>(items.size());
        grid->transform()->SetLocalPosition(engine::Vector3(-clip * 0.5f + g->cellWidth * 0.5f, 0.f, 0.f));
        g->Reposition();
        if (auto* scroll = ViewKit::Get<engine::UIScrollView>(root, "SlotList")) scroll->ResetPosition();
        // a row that fits stands in the middle (it cannot be dragged); a longer one starts at the left and scrolls
        if (row <= clip) grid->transform()->SetLocalPosition(engine::Vector3(-(row - g->cellWidth) * 0.5f, 0.f, 0.f));
    }

    // a selection whose trainee is gone leaves nothing to cancel
    const bool kept = std::any_of(items.begin(), items.end(), [&](const auto& p) { return p.second == currSelectStaffUID && p.second != -1; });
    if (!kept) {
        currSelectStaffUID = -1;
        ViewKit::Show(root, kCancel, false);
    } else {
        // The slots are new, so the mark has to be set again on the button that now carries the
        // uid. OnSelectItem does not change `items`, so it can be called while the list is walked.
        for (const auto& [b, uid] : items)
            if (uid == currSelectStaffUID) OnSelectItem(b.get());
    }
    // Sent once however many trainings were settled, and only after the slots and the selection
    // are up to date.
    if (settled) EventManager::CallEvent(GameEventType::OnStaffExpChange);
}

void TrainStaffViewScript::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= interval) return;
    // What the timer ran over is dropped, which does no harm to the display: the times come from
    // the clock, not from counting refreshes.
    timer = 0.f;
    RefreshTimes();
}

void TrainStaffViewScript::RefreshTimes() {
    const int64_t now = Util::GetTimeStamp();
    bool overWithoutFigure = false;
    for (const auto& [b, uid] : items) {
        engine::UIButton* button = b.get();
        // Free places carry -1 and have no record to look up; they and trainees whose record is
        // gone are passed over.
        const StaffInfo* si = uid == -1 ? nullptr : StaffTool::Info(uid);
        if (!button || !si) continue;
        const int64_t left = si->trainFinishTimestep - now;
        // At exactly 0 the slot still reads "0:0"; the training counts as run out here from the
        // next second on.
        if (left < 0) {
            // the figure settles its own training; with no figure nobody would
            if (!ActorManager::instance || !ActorManager::instance->GetPawn(uid)) overWithoutFigure = true;
            continue;
        }
        ViewKit::SetText(button->gameObject(), "Time", TimeText(left));
    }
    // Left until the loop has ended, because UpdateItems clears and refills the list being walked.
    if (overWithoutFigure) UpdateItems();
}

void TrainStaffViewScript::OnSelectItem(engine::UIButton* pressed) {
    if (!pressed) return;
    auto mapped = std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.first.get() == pressed; });
    // A free place cannot become the selection; its own press handler opens the candidate list
    // instead.
    if (mapped == items.end() || mapped->second == -1) return;
    currSelectStaffUID = mapped->second;
    ViewKit::Show(gameObject(), kCancel, true);
    for (const auto& [b, uid] : items) {
        engine::UIButton* button = b.get();
        if (!button) continue;
        const bool chosen = button == pressed;
        ViewKit::Show(button->gameObject(), "Select", chosen);
        ViewKit::SetPressable(button->gameObject(), !chosen);
    }
}

void TrainStaffViewScript::OnCancelBtnClick() {
    const int uid = currSelectStaffUID;
    if (uid == -1) return;
    // read just now, and only a training still running is cancelled
    if (const StaffInfo* stored = StaffTool::Info(uid); stored && stored->trainFinishTimestep != 0) {
        StaffInfo si = *stored;
        // Off the job again, the member can return to the lists of free staff. Cancelling adds no
        // experience.
        si.isOnJob = false;
        si.trainFinishTimestep = 0;
        si.trainRoomLevel = 0;
        PlayerDataManager::AddStaffInfoToDict(si);
    }
    // Done even when the record is missing or its training is already over, so a stale entry
    // cannot keep a place filled.
    PlayerDataManager::RemoveStaffFormTrainStaff(uid);
    if (ActorManager::instance && ActorManager::instance->GetPawn(uid)) ActorManager::instance->DestoryPawn(uid);
    // Cleared before the rebuild, which would otherwise look for this uid among the new slots.
    currSelectStaffUID = -1;
    UpdateItems();
    ViewKit::Show(gameObject(), kCancel, false);
}

}  // namespace game
