// The training candidates: list, the chosen one's experience preview, and the
// start of its training with its figure in the training room.
#include "game/staff/TrainStaffSelectViewScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/TrainStaffComp.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// Lets the player pick one free staff member and starts that member's training. InitView wires the
// buttons and builds the list, a card press stores the uid in currSelectStaffUID and draws the
// preview, and the OK button checks everything again before it writes. The pick is kept as a uid
// and not as a button, so a list rebuilt after a language switch can mark it again. A start goes
// in a fixed order: record, training list, event, figure in the room, closing the view.
constexpr const char* kGrid = "StaffList/Grid";

}  // namespace

void TrainStaffSelectViewScript::InitView(const ViewArgs&) {
    engine::GameObject* root = gameObject();
    ViewKit::Show(root, "Info", false);
    ViewKit::OnClick(root, "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    ViewKit::OnClick(root, "Info/BtnOK", [this] { OnBtnOKClick(); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] {
        BuildList();
        ShowInfo();
    });
    BuildList();
}

// The bound handler captures `this`, so it must not outlive the view.
void TrainStaffSelectViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void TrainStaffSelectViewScript::BuildList() {
    staffButtons = StaffViewTool::FillList(ViewKit::Node(gameObject(), kGrid), StaffViewTool::FreeStaff({}),
                                           [this](engine::UIButton* b) { OnClickItem(b); });
    ViewKit::Show(gameObject(), "Empty", staffButtons.empty());
    for (const auto& [b, uid] : staffButtons) {
        const bool chosen = uid == currSelectStaffUID;
        StaffViewTool::ShowSelect(b.get(), chosen);
        // The chosen card cannot be pressed again: a pick is changed by pressing another card, not
        // let go as in the material lists.
        if (engine::UIButton* button = b.get()) ViewKit::SetPressable(button->gameObject(), !chosen);
    }
}

void TrainStaffSelectViewScript::OnClickItem(engine::UIButton* pressed) {
    auto mapped = StaffViewTool::Find(staffButtons, pressed);
    if (mapped == staffButtons.end()) return;
    currSelectStaffUID = mapped->second;
    for (const auto& [b, uid] : staffButtons) {
        engine::UIButton* button = b.get();
        if (!button) continue;
        StaffViewTool::ShowSelect(button, button == pressed);
        ViewKit::SetPressable(button->gameObject(), button != pressed);
    }
    ShowInfo();
}

void TrainStaffSelectViewScript::ShowInfo() {
    const StaffInfo* si = StaffTool::Info(currSelectStaffUID);
    engine::GameObject* info = ViewKit::Node(gameObject(), "Info");
    // Prompt and Info take turns: the prompt stands exactly while there is no candidate to show.
    ViewKit::Show(gameObject(), "Prompt", !si || !info);
    if (!si || !info) {
        ViewKit::Show(gameObject(), "Info", false);
        return;
    }
    info->SetActive(true);
    const DataLayoutTrain* train = GameDataManager::train.find(StaffViewTool::GetTrainLevel());
    const int gain = train ? train->exp : 0;
    StaffViewTool::ShowCard(info, *si, "ExpBar");
    ViewKit::SetText(info, "ExpNow", std::to_string(si->exp));
    ViewKit::SetText(info, "AddExp", "+" + std::to_string(gain));
    // The preview fill is the exp after training, capped at a full bar. With 80 of 100 exp and a
    // gain of 50, ShowCard draws 0.8 and the preview 1, while the text still reads +50.
    StaffViewTool::SetFill(info, "ExpBar/Preview", StaffViewTool::ExpFill(si->exp + gain, si->id));
}

void TrainStaffSelectViewScript::OnBtnOKClick() {
    const int level = StaffViewTool::GetTrainLevel();
    // The row gives both the number of places and the duration, so it is needed before anything
    // else. Level 0, meaning no training equipment, also stops here unless the table has a row for
    // it.
    const DataLayoutTrain* train = GameDataManager::train.find(level);
    if (!train) {
        engine::Debug::LogError("no training row " + std::to_string(level) + "; no training started");
        return;
    }
    // every place taken already (another start since this list opened): nothing to start
    if (static_cast<int>(PlayerDataManager::GetTrainStaff().size()) >= train->numberPeople) {
        engine::Debug::LogWarning("the training room is full; no training started");
        UIManager::RemoveView(kViewName);
        return;
    }
    // read just now: the candidate may have been posted or used up meanwhile
    const StaffInfo* stored = StaffTool::Info(currSelectStaffUID);
    if (!stored || !StaffViewTool::IsFree(*stored)) {
        engine::Debug::LogWarning("staff " + std::to_string(currSelectStaffUID) + " is not free for training");
        // The pick is dropped before the redraw, so no card is marked and ShowInfo goes back to
        // the prompt.
        currSelectStaffUID = -1;
        BuildList();
        ShowInfo();
        return;
    }
    const int uid = currSelectStaffUID;
    StaffInfo si = *stored;
    // Being on the job is what makes IsFree false, which keeps the trainee out of the candidate
    // and material lists while the training runs.
    si.isOnJob = true;
    // An end time is stored, not a countdown: a start at 1000 with a duration of 600 gives 1600,
    // and views subtract the current time from it.
    si.trainFinishTimestep = Util::GetTimeStamp() + train->time;
    si.trainRoomLevel = level;
    PlayerDataManager::AddStaffInfoToDict(si);
    PlayerDataManager::AddStaffToTrainStaff(uid);
    // Sent after both writes, because a listening training view rebuilds its slots from the
    // training list and the records.
    EventManager::CallEvent(GameEventType::OnTrainStaffChanged);

    // By now the training is stored, so a missing room or manager costs only the figure, not the
    // training.
    engine::GameObject* room = BuildManager::instance ? BuildManager::instance->GetBuild(StaffViewTool::kTrainingRoom) : nullptr;
    engine::GameObject* actor = room && ActorManager::instance ? ActorManager::instance->CreateStaff(uid, room->transform()) : nullptr;
    if (actor) actor->AddComponent<TrainStaffComp>()->InitComp(uid, si.id);
    else engine::Debug::LogWarning("no training room in the scene for staff " + std::to_string(uid) +
                                   "; the training view settles it when its time is up");
    UIManager::RemoveView(kViewName);
}

}  // namespace game
