// Shared pieces of the level-up, star-up and training views.
#include "game/staff/StaffViewTool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/UIGrid.h"
#include "game/core/EventManager.h"
#include "game/core/GameEventType.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/staff/StaffTool.h"
#include "game/ui/UITexture.h"
#include "game/ui/ViewKit.h"

namespace game {

// Turns staff records and table rows into cards and pick lists, and uses up the picked members.
// FreeStaff gives the uids, FillList makes a card for each stored one and returns buttons paired
// with uids, and FillMaterials carries the player's picks over to the new cards. ToggleMaterial
// then changes the picks, and SpendMaterial takes one member out of the save. Nothing is kept here
// between calls: the view owns both lists and hands them back in. Row can give null for an id
// without a table row, so its result is tested before use.
const DataLayoutStaff* StaffViewTool::Row(int staffId) { return GameDataManager::staff.find(staffId); }

std::string StaffViewTool::LevelText(int staffId) { return "Lv" + std::to_string(Util::GetLevelByID(staffId)); }

// A missing row or a need of 0 returns early with a full bar, which also keeps the division below
// away from zero. With a need of 120, exp 30 gives 0.25 and exp 150 is cut to 1.
float StaffViewTool::ExpFill(int exp, int staffId) {
    const DataLayoutStaff* row = Row(staffId);
    if (!row || row->exp <= 0) return 1.f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(row->exp), 0.f, 1.f);
}

void StaffViewTool::SetFill(engine::GameObject* root, const std::string& path, float fill) {
    if (auto* t = ViewKit::Get<UITexture>(root, path)) t->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

bool StaffViewTool::IsFree(const StaffInfo& si) { return !si.isOnJob && si.doctorUID == -1; }

std::vector<int> StaffViewTool::FreeStaff(const std::vector<int>& except) {
    std::vector<int> out;
    if (!PlayerDataManager::instance) return out;
    for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict()) {
        if (!IsFree(si) || std::find(except.begin(), except.end(), uid) != except.end()) continue;
        out.push_back(uid);
    }
    return out;
}

void StaffViewTool::ShowCard(engine::GameObject* root, const StaffInfo& si, const std::string& barPath) {
    const DataLayoutStaff* row = Row(si.id);
    ViewKit::SetIcon(root, "Icon", row ? row->headIcon : std::string());
    ViewKit::SetText(root, "Name", row ? Util::GetLocalString(row->title) : std::to_string(si.id));
    ViewKit::SetText(root, "Level", LevelText(si.id));
    SetFill(root, barPath + "/Fill", ExpFill(si.exp, si.id));
}

// The result can be shorter than `uids`: a uid without a record gets no card, and a card without a
// button stays visible but is left out of the list. The order of `uids` is kept.
StaffViewTool::ButtonList StaffViewTool::FillList(engine::GameObject* grid, const std::vector<int>& uids,
                                                  const std::function<void(engine::UIButton*)>& onPress) {
    ButtonList out;
    if (!grid) return out;
    ViewKit::ClearChildren(grid->transform());
    for (int uid : uids) {
        const StaffInfo* si = StaffTool::Info(uid);
        if (!si) continue;
        engine::GameObject* item = ViewKit::Spawn(kItemTemplate, grid->transform(), "Staff" + std::to_string(uid));
        if (!item) break;
        ShowCard(item, *si, "Bar");
        auto* button = item->GetComponent<engine::UIButton>();
        if (!button) continue;
        engine::Ref<engine::UIButton> ref(button);
        // The handler holds a Ref and tests it, so a press arriving after the button is gone does
        // nothing. `onPress` is copied into every handler, so whatever it captures must live as
        // long as the cards.
        button->onClick.push_back([ref, onPress] {
            if (engine::UIButton* b = ref.get()) onPress(b);
        });
        out.emplace_back(ref, uid);
    }
    if (auto* g = grid->GetComponent<engine::UIGrid>()) g->Reposition();
    return out;
}

StaffViewTool::ButtonList StaffViewTool::FillMaterials(engine::GameObject* view, const std::vector<int>& except,
                                                       ButtonList& selected,
                                                       const std::function<void(engine::UIButton*)>& onPress) {
    // The uids are taken out first because FillList clears the grid, after which the buttons in
    // `selected` are the old ones. Only the uids can link old picks to new cards.
    std::vector<int> chosen;
    for (const auto& [b, uid] : selected) chosen.push_back(uid);
    ButtonList list = FillList(ViewKit::Node(view, "MaterialList/Grid"), FreeStaff(except), onPress);
    // `selected` is rebuilt from the new list, so a pick that is no longer free drops out. Picks
    // 4, 7 and 9 with 7 now on duty leave 4 and 9, in list order.
    selected.clear();
    for (const auto& [b, uid] : list) {
        const bool on = std::find(chosen.begin(), chosen.end(), uid) != chosen.end();
        ShowSelect(b.get(), on);
        if (on) selected.emplace_back(b, uid);
    }
    ViewKit::Show(view, "Empty", list.empty());
    return list;
}

void StaffViewTool::ToggleMaterial(ButtonList& all, ButtonList& selected, engine::UIButton* pressed, int most) {
    auto mapped = Find(all, pressed);
    if (mapped == all.end()) return;
    auto sel = Find(selected, pressed);
    // Letting go is tried before the limit is looked at, so a full selection can still be changed.
    // With `most` 2 and two chosen, pressing a third card does nothing, while pressing a chosen
    // one makes room.
    if (sel != selected.end()) {
        selected.erase(sel);
        ShowSelect(pressed, false);
    } else if (static_cast<int>(selected.size()) < most) {
        selected.push_back(*mapped);
        ShowSelect(pressed, true);
    }
}

StaffViewTool::ButtonList::iterator StaffViewTool::Find(ButtonList& list, const engine::UIButton* pressed) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first.get() == pressed; });
}

int StaffViewTool::ArgInt(const std::vector<std::any>& args, size_t i, int fallback) {
    // The pointer form of any_cast gives null for another type where the reference form would
    // throw. The type must be exactly int: a long or a string also ends in `fallback`.
    const int* v = i < args.size() ? std::any_cast<int>(&args[i]) : nullptr;
    return v ? *v : fallback;
}

void StaffViewTool::ShowSelect(engine::UIButton* button, bool on) {
    if (button) ViewKit::Show(button->gameObject(), "Select", on);
}

void StaffViewTool::SetUpMaterialView(engine::Behaviour* owner, const char* viewName, const char* button,
                                      std::function<void()> action, const std::function<void()>& redraw) {
    const std::string name = viewName;
    engine::GameObject* root = owner->gameObject();
    ViewKit::OnClick(root, "Window/BtnClose", [name] { UIManager::RemoveView(name); });
    ViewKit::OnClick(root, button, std::move(action));
    EventManager::BindEvent(GameEventType::OnLanguageChanged, owner, redraw);
    redraw();
}

void StaffViewTool::ShowStars(engine::GameObject* grid, int count) {
    if (!grid) return;
    ViewKit::ClearChildren(grid->transform());
    for (int i = 0; i < count; ++i)
        if (!ViewKit::Spawn(kStarTemplate, grid->transform(), "Star" + std::to_string(i))) break;
    if (auto* g = grid->GetComponent<engine::UIGrid>()) g->Reposition();
}

bool StaffViewTool::SpendMaterial(int uid, int keep) {
    const StaffInfo* stored = StaffTool::Info(uid);
    // The record is looked up at the moment of spending, since it may have changed after the card
    // was drawn. All checks come before the first write, so a refusal leaves the save and the
    // scene as they were.
    if (uid == keep || !stored || !IsFree(*stored)) {
        engine::Debug::LogWarning("staff " + std::to_string(uid) + " is not free to be used up; kept");
        return false;
    }
    // A copy, because the loop writes to the same store that `stored` points into; `stored` is not
    // used after this line.
    const std::vector<int> nurses = stored->Nurses;
    for (int n : nurses) {
        const StaffInfo* nurse = StaffTool::Info(n);
        if (!nurse || n == uid) continue;
        StaffInfo freed = *nurse;
        freed.isOnJob = false;
        freed.doctorUID = -1;
        PlayerDataManager::AddStaffInfoToDict(freed);
        // an off-duty nurse has no place in the scene
        if (ActorManager::instance && ActorManager::instance->GetPawn(n)) ActorManager::instance->DestoryPawn(n);
    }
    if (ActorManager::instance && ActorManager::instance->GetPawn(uid)) ActorManager::instance->DestoryPawn(uid);
    PlayerDataManager::RemoveStaffInfoToDict(uid);
    return true;
}

int StaffViewTool::GetTrainLevel() {
    const BuildInfo* bi = PlayerDataManager::instance ? PlayerDataManager::GetBuildInfoDict().find(kTrainingRoom) : nullptr;
    if (!bi) return 0;
    // The first equipment of the type decides. The result serves as the key into the training
    // table, and 0 stands alike for no player data, no room and no such equipment.
    for (int id : bi->equips)
        if (Util::GetTypeIDByID(id) == kTrainEquipType) return Util::GetLevelByID(id);
    return 0;
}

}  // namespace game
