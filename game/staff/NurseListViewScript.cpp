// The nurse candidates list: one staff card per nurse; a press opens her info view.
#include "game/staff/NurseListViewScript.h"

#include <vector>

#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {

// Collects the nurses who can fill one slot and passes a pressed one to the info view together
// with the doctor and the slot's present nurse. InitView must store the arguments before
// UpdateList reads them; the two events then rebuild the whole list until OnDestroy unbinds them.
void NurseListViewScript::InitView(const ViewArgs& args) {
    doctorUID = StaffTool::ArgInt(args, 0, -1);
    NurseUID = StaffTool::ArgInt(args, 1, -1);
    NurseType = StaffTool::kNurseType;
    ViewKit::OnClick(gameObject(), "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    UpdateList();
    EventManager::BindEvent(GameEventType::OnStaffExpChange, this, [this] { UpdateList(); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { UpdateList(); });
}

void NurseListViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void NurseListViewScript::UpdateList() {
    std::vector<int> uids;
    const bool slotFilled = StaffTool::Info(NurseUID) != nullptr;
    if (slotFilled) uids.push_back(NurseUID);
    if (PlayerDataManager::instance) {
        for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict()) {
            // The slot's nurse was added before the loop, so skipping her here keeps her from
            // being listed twice.
            if (uid == NurseUID || !StaffTool::IsFree(si)) continue;
            const DataLayoutStaff* row = StaffTool::RowOf(&si);
            if (row && row->type == NurseType) uids.push_back(uid);
        }
    }
    // Copied to locals so that the press handler holds plain values and does not reach back into
    // this view.
    const int doctor = doctorUID;
    const int slot = NurseUID;
    StaffTool::FillList(gameObject(), kGrid, "Empty", "Nurse", uids, slotFilled, [doctor, slot](int uid) {
        UIManager::AddView("NurseInfoView", ViewArgs{uid, doctor, slot});
    });
}

}  // namespace game
