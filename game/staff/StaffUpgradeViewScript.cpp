// The level-up view: material list, experience preview and the level-up itself.
#include "game/staff/StaffUpgradeViewScript.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/World.h"
#include "engine/ui/UIGrid.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// Lets the player spend other staff members as material to give experience to one member. Presses
// on the material list change selectButtons, and UpdateInfoExp turns that selection into addExp,
// the preview bar and the button's state. Upgrade spends the picks, stores the gained experience
// and then announces the change. Records are looked up by unique id at each step, so the view
// holds ids and buttons but no record pointers.
constexpr const char* kButton = "BtnUpgrade";

}  // namespace

void StaffUpgradeViewScript::InitView(const ViewArgs& args) {
    buildStaffUID = StaffViewTool::ArgInt(args, 0, -1);
    masterUID = StaffViewTool::ArgInt(args, 1, -1);
    const StaffInfo* si = StaffTool::Info(buildStaffUID);
    // Checked before any handler is set up, so a bad id closes the view with nothing else to undo.
    if (!si || !StaffViewTool::Row(si->id)) {
        engine::Debug::LogError(std::string(kViewName) + " needs the unique id of a stored staff member; got " +
                                std::to_string(buildStaffUID) + ", closing");
        UIManager::RemoveView(kViewName);
        return;
    }
    buildStaffID = si->id;
    // Two callbacks are handed over: the first performs the upgrade, the second redraws the member
    // and rebuilds the material list.
    StaffViewTool::SetUpMaterialView(this, kViewName, kButton, [this] { Upgrade(); }, [this] {
        ShowInfo();
        BuildList();
    });
}

void StaffUpgradeViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void StaffUpgradeViewScript::ShowInfo() {
    const StaffInfo* si = StaffTool::Info(buildStaffUID);
    if (!si) return;
    buildStaffID = si->id;
    engine::GameObject* root = gameObject();
    StaffViewTool::ShowCard(root, *si, "ExpBar");
    ViewKit::SetText(root, "ExpNow", std::to_string(si->exp));
    UpdateInfoExp();
}

void StaffUpgradeViewScript::BuildList() {
    staffButtons = StaffViewTool::FillMaterials(gameObject(), {buildStaffUID, masterUID}, selectButtons,
                                                [this](engine::UIButton* b) { OnClickItem(b); });
    UpdateInfoExp();
}

void StaffUpgradeViewScript::OnClickItem(engine::UIButton* pressed) {
    // INT_MAX means there is no practical limit on picks, unlike the star-up view, which passes
    // its required count.
    StaffViewTool::ToggleMaterial(staffButtons, selectButtons, pressed, INT_MAX);
    UpdateInfoExp();
}

void StaffUpgradeViewScript::UpdateInfoExp() {
    // Summed afresh from the selection, not adjusted per press, so it can't drift: picks worth 50
    // and 30 give "+80", and dropping the second gives "+50". A negative recycleExp counts as 0.
    // ShowBars reads addExp, so the sum has to come first.
    addExp = 0;
    for (const auto& [b, uid] : selectButtons)
        if (const StaffInfo* m = StaffTool::Info(uid))
            if (const DataLayoutStaff* row = StaffViewTool::Row(m->id)) addExp += std::max(row->recycleExp, 0);
    engine::GameObject* root = gameObject();
    ViewKit::SetText(root, "AddExp", addExp > 0 ? "+" + std::to_string(addExp) : std::string("0"));
    const StaffInfo* si = StaffTool::Info(buildStaffUID);
    ShowBars(si ? si->exp : 0);
    engine::GameObject* button = ViewKit::Node(root, kButton);
    ViewKit::SetPressable(button, addExp > 0);
    ViewKit::SetLook(button, addExp > 0 ? engine::UIButton::State::Normal : engine::UIButton::State::Disabled);
}

void StaffUpgradeViewScript::ShowBars(int exp) {
    StaffViewTool::SetFill(gameObject(), "ExpBar/Fill", StaffViewTool::ExpFill(exp, buildStaffID));
    StaffViewTool::SetFill(gameObject(), "ExpBar/Preview", StaffViewTool::ExpFill(exp + addExp, buildStaffID));
}

void StaffUpgradeViewScript::Upgrade() {
    if (selectButtons.empty()) return;
    // Materials first, each checked again as it is spent: only what is really
    // used up gives experience.
    int gained = 0;
    for (const auto& [b, uid] : selectButtons) {
        const StaffInfo* m = StaffTool::Info(uid);
        const DataLayoutStaff* row = m ? StaffViewTool::Row(m->id) : nullptr;
        // The value is copied out before spending, because the material's record may no longer be
        // there afterwards. A pick that can't be spent is skipped and adds nothing to gained.
        const int give = row ? std::max(row->recycleExp, 0) : 0;
        if (!StaffViewTool::SpendMaterial(uid, buildStaffUID)) continue;
        gained += give;
        if (engine::UIButton* button = b.get()) {
            button->gameObject()->SetActive(false);  // out of the grid's layout at once
            engine::Destroy(button->gameObject());
        }
        // Removes the entry from the full list only; selectButtons is being looped over and must
        // stay untouched until the loop ends.
        std::erase_if(staffButtons, [&](const auto& p) { return p.second == uid; });
    }
    // Must be emptied before ShowInfo below, which recounts addExp from it: with no picks the
    // preview drops back to the stored experience and the button is disabled.
    selectButtons.clear();

    // read just now: the member may have worked (energy, experience) while the view was open
    if (const StaffInfo* stored = StaffTool::Info(buildStaffUID)) {
        const StaffInfo improved = Util::AddStaffExp(*stored, gained);
        PlayerDataManager::AddStaffInfoToDict(improved);
    }
    ViewKit::Show(gameObject(), "Empty", staffButtons.empty());
    ShowInfo();
    if (auto* g = ViewKit::Get<engine::UIGrid>(gameObject(), "MaterialList/Grid")) g->Reposition();
    // Sent last, so that listeners such as the candidates list read the record already stored.
    EventManager::CallEvent(GameEventType::OnStaffExpChange);
}

}  // namespace game
