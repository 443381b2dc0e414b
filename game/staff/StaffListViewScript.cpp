// The doctor candidates list: one staff card per candidate; a press opens its info view.
#include "game/staff/StaffListViewScript.h"

#include <vector>

#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {

// Lists the staff who could hold one post and opens a member's card when it is pressed. InitView
// works out the post, its holder and the kind of staff it takes once. UpdateList then redraws from
// the save whenever staff experience or the language changes, passing only ids to
// StaffTool::FillList, which makes the cards.
void StaffListViewScript::InitView(const ViewArgs& args) {
    buildID = StaffTool::ArgInt(args, 0, -1);
    buildStaffUID = StaffTool::DoctorOf(buildID);
    const DataLayoutStaff* row = StaffTool::Row(buildStaffUID);
    buildStaffID = row ? row->id : 0;
    staffType = StaffTool::PostType(buildID);
    ViewKit::OnClick(gameObject(), "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    UpdateList();
    EventManager::BindEvent(GameEventType::OnStaffExpChange, this, [this] { UpdateList(); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { UpdateList(); });
}

// Both handlers capture this, so they must not outlive the view.
void StaffListViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void StaffListViewScript::UpdateList() {
    std::vector<int> uids;
    if (StaffTool::Info(buildStaffUID)) uids.push_back(buildStaffUID);
    if (PlayerDataManager::instance) {
        for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict()) {
            // The holder is already at the front of the list, so skipping it here keeps it from
            // appearing twice.
            if (uid == buildStaffUID || !StaffTool::IsFree(si)) continue;
            const DataLayoutStaff* row = StaffTool::RowOf(&si);
            if (row && row->type == staffType) uids.push_back(uid);
        }
    }
    const int post = buildID;
    StaffTool::FillList(gameObject(), kGrid, "Empty", "Staff", uids, !uids.empty() && uids[0] == buildStaffUID,
                        [post](int uid) { UIManager::AddView("StaffInfoView", ViewArgs{uid, post}); });
}

}  // namespace game
