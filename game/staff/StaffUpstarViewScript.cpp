// The star-up view: the member's stars now and after, the material count and the star-up.
#include "game/staff/StaffUpstarViewScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// Promotes a member from the last level of one star to the first row of the next, in exchange for
// a fixed number of other staff members. InitView sets needNum from the member's row, presses on
// the list change selectButtons, and UpdateNum enables the button only at the exact count. Upgrade
// checks everything again, spends the picks, stores the new row and hands over to the result view.
constexpr const char* kButton = "BtnUpgrade";

// The next star's row, or null when `row` is not the last level of its star.
const DataLayoutStaff* NextStarRow(const DataLayoutStaff& row) {
    // Row ids go up by one per level, so a promotion is due only where the row at id + 1 has a
    // different star. At the end of the table there is no such row and the answer is null.
    const DataLayoutStaff* next = StaffViewTool::Row(row.id + 1);
    return next && next->star != row.star ? next : nullptr;
}

}  // namespace

void StaffUpstarViewScript::InitView(const ViewArgs& args) {
    buildStaffUID = StaffViewTool::ArgInt(args, 0, -1);
    masterUID = StaffViewTool::ArgInt(args, 1, -1);
    const StaffInfo* si = StaffTool::Info(buildStaffUID);
    const DataLayoutStaff* row = si ? StaffViewTool::Row(si->id) : nullptr;
    // A member in the middle of a star, or at the top of the table, is turned away before needNum
    // and the handlers are set up.
    if (!row || !NextStarRow(*row)) {
        engine::Debug::LogError(std::string(kViewName) + " needs a stored staff member at the last level of a star; got " +
                                std::to_string(buildStaffUID) + ", closing");
        UIManager::RemoveView(kViewName);
        return;
    }
    buildStaffID = si->id;
    // a row asking for no material would promote for free: at least one
    needNum = std::max(row->cardNumber, 1);
    StaffViewTool::SetUpMaterialView(this, kViewName, kButton, [this] { Upgrade(); }, [this] {
        ShowInfo();
        BuildList();
    });
}

void StaffUpstarViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void StaffUpstarViewScript::ShowInfo() {
    const StaffInfo* si = StaffTool::Info(buildStaffUID);
    const DataLayoutStaff* row = si ? StaffViewTool::Row(si->id) : nullptr;
    if (!row) return;
    engine::GameObject* root = gameObject();
    StaffViewTool::ShowCard(root, *si, "ExpBar");
    StaffViewTool::ShowStars(ViewKit::Node(root, "Stars"), row->star);
    StaffViewTool::ShowStars(ViewKit::Node(root, "NextStars"), row->star + 1);
    UpdateNum();
}

void StaffUpstarViewScript::BuildList() {
    staffButtons = StaffViewTool::FillMaterials(gameObject(), {buildStaffUID, masterUID}, selectButtons,
                                                [this](engine::UIButton* b) { OnClickItem(b); });
    UpdateNum();
}

void StaffUpstarViewScript::OnClickItem(engine::UIButton* pressed) {
    // needNum is passed as the limit on picks, so the selection is meant to stop at the count that
    // makes the button ready.
    StaffViewTool::ToggleMaterial(staffButtons, selectButtons, pressed, needNum);
    UpdateNum();
}

void StaffUpstarViewScript::UpdateNum() {
    const int chosen = static_cast<int>(selectButtons.size());
    engine::GameObject* root = gameObject();
    ViewKit::SetText(root, "Count", std::to_string(std::min(chosen, needNum)) + "/" + std::to_string(needNum));
    engine::GameObject* button = ViewKit::Node(root, kButton);
    // The same exact match is tested at the start of Upgrade. With needNum at 3, two picks show
    // "2/3" and leave the button disabled.
    const bool ready = chosen == needNum;
    ViewKit::SetPressable(button, ready);
    ViewKit::SetLook(button, ready ? engine::UIButton::State::Normal : engine::UIButton::State::Disabled);
}

void StaffUpstarViewScript::Upgrade() {
    if (static_cast<int>(selectButtons.size()) != needNum) return;
    const StaffInfo* si = StaffTool::Info(buildStaffUID);
    const DataLayoutStaff* row = si ? StaffViewTool::Row(si->id) : nullptr;
    // Tested again because the member's record may have changed since the view opened. This comes
    // before any spending, so leaving here costs the player nothing.
    if (!row || !NextStarRow(*row)) {
        engine::Debug::LogError(std::string(kViewName) + ": staff " + std::to_string(buildStaffUID) +
                                " can no longer move up a star; nothing spent");
        UIManager::RemoveView(kViewName);
        return;
    }
    // every material must still be free before any is spent: a promotion is all or nothing
    for (const auto& [b, uid] : selectButtons) {
        const StaffInfo* m = StaffTool::Info(uid);
        // The member being promoted is refused as its own material, along with anyone who has
        // since gone on duty or into training, or whose record is gone.
        if (!m || !StaffViewTool::IsFree(*m) || uid == buildStaffUID) {
            engine::Debug::LogWarning(std::string(kViewName) + ": staff " + std::to_string(uid) +
                                      " is no longer free; pick again");
            // One unusable pick drops the whole selection, and the list is rebuilt from the
            // present records so the player chooses again.
            selectButtons.clear();
            BuildList();
            return;
        }
    }
    for (const auto& [b, uid] : selectButtons) StaffViewTool::SpendMaterial(uid, buildStaffUID);
    selectButtons.clear();

    // read just now: the member may have worked while the view was open
    if (const StaffInfo* stored = StaffTool::Info(buildStaffUID)) {
        StaffInfo up = *stored;
        // The next row id is the promotion itself: a member on row 15 moves to row 16. Experience
        // restarts at 0, so progress from the old level is not carried over. Other fields keep
        // their stored values because the edit starts from a full copy.
        up.id += 1;
        up.exp = 0;
        PlayerDataManager::AddStaffInfoToDict(up);
    }
    // Follows the store, so listeners and the result view both find the promoted record. The
    // result view receives the unique id, and this view closes last.
    EventManager::CallEvent(GameEventType::OnStaffExpChange);
    UIManager::AddView(kResultView, {buildStaffUID});
    UIManager::RemoveView(kViewName);
}

}  // namespace game
