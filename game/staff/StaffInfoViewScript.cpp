// The staff info view: drawing, nurse slots, and putting a member on a post.
#include "game/staff/StaffInfoViewScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/UIButton.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/RestStaffComp.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {

using engine::GameObject;

void StaffInfoViewScript::InitView(const ViewArgs& args) {
    GameObject* root = gameObject();
    staffUID = StaffTool::ArgInt(args, 0, -1);
    // without a department: the member's own post, as a tap on the figure gives
    const StaffInfo* own = StaffTool::Info(staffUID);
    buildID = StaffTool::ArgInt(args, 1, own ? own->buildID : -1);
    for (int i = 0; i < 5; ++i) stars[i] = ViewKit::Node(root, "Card/Stars/On" + std::to_string(i + 1));
    ViewKit::OnClick(root, "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    ViewKit::OnClick(root, "BtnUse", [this] { UseStaff(); });
    ViewKit::OnClick(root, "Nurses/Slot1", [this] { OnNurseSlot(1); });
    ViewKit::OnClick(root, "Nurses/Slot2", [this] { OnNurseSlot(2); });
    EventManager::BindEvent(GameEventType::OnNurseChanged, this, [this] { ChangedNurse(); });
    EventManager::BindEvent(GameEventType::OnStaffExpChange, this, [this] { UpdateInfo(); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { UpdateInfo(); });
    UpdateInfo();
}

void StaffInfoViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void StaffInfoViewScript::UpdateInfo() {
    GameObject* root = gameObject();
    const StaffInfo* si = StaffTool::Info(staffUID);
    const DataLayoutStaff* row = StaffTool::RowOf(si);
    if (!si || !row) {
        // spent on another member's upgrade, or a bad argument
        engine::Debug::LogWarning("StaffInfoView: staff member " + std::to_string(staffUID) + " does not exist; closed");
        UIManager::RemoveView(kViewName);
        return;
    }
    staffID = row->id;
    StaffTool::DrawInfo(root, *si, *row, false, stars, ViewArgs{staffUID});
    ViewKit::SetText(root, "Energy", Util::GetLocalString(kEnergyKey) + std::to_string(si->energy));

    const int slots = StaffTool::NurseSlots(row);
    ViewKit::Show(root, "Nurses", slots > 0);
    ViewKit::Show(root, "Nurses/Slot1", slots >= 1);
    ViewKit::Show(root, "Nurses/Slot2", slots >= 2);
    for (int k = 1; k <= slots; ++k)
        FillNurseSlot(k, (int)si->Nurses.size() >= k ? si->Nurses[k - 1] : -1);

    // no post to take (opened without a department), or this member holds it already
    const bool canUse = PlayerDataManager::GetBuildInfoDict().contains(buildID) && StaffTool::DoctorOf(buildID) != staffUID;
    ViewKit::Show(root, "BtnUse", canUse);
}

void StaffInfoViewScript::FillNurseSlot(int slot, int nurseUID) {
    GameObject* node = ViewKit::Node(gameObject(), "Nurses/Slot" + std::to_string(slot));
    const DataLayoutStaff* row = StaffTool::Row(nurseUID);
    ViewKit::Show(node, "Add", !row);
    ViewKit::Show(node, "AddText", !row);
    ViewKit::Show(node, "Portrait", row != nullptr);
    ViewKit::Show(node, "Name", row != nullptr);
    if (!row) return;
    ViewKit::SetIcon(node, "Portrait", StaffTool::Portrait(row));
    ViewKit::SetText(node, "Name", StaffTool::Title(row));
}

void StaffInfoViewScript::ChangedNurse() {
    GameObject* root = gameObject();
    const StaffInfo* si = StaffTool::Info(staffUID);
    const int slots = StaffTool::NurseSlots(StaffTool::RowOf(si));
    const int have = si ? std::min((int)si->Nurses.size(), slots) : 0;
    // only filled slots show: an emptied one comes back when the view is opened again
    ViewKit::Show(root, "Nurses", have > 0);
    ViewKit::Show(root, "Nurses/Slot1", have >= 1);
    ViewKit::Show(root, "Nurses/Slot2", have >= 2);
    for (int k = 1; k <= have; ++k) FillNurseSlot(k, si->Nurses[k - 1]);
}

void StaffInfoViewScript::OnNurseSlot(int slot) {
    const StaffInfo* si = StaffTool::Info(staffUID);
    if (!si || slot > StaffTool::NurseSlots(StaffTool::RowOf(si))) return;
    const int nurse = (int)si->Nurses.size() >= slot ? si->Nurses[slot - 1] : -1;
    UIManager::AddView("NurseListView", ViewArgs{staffUID, nurse});
}

void StaffInfoViewScript::SendToRestIfSpent(int uid, GameObject* pawn) {
    // A member who left his post mid-rest lost the figure that rested; without
    // a new rest his department would wait for him for ever (as at game start).
    const StaffInfo* si = StaffTool::Info(uid);
    if (!si || !pawn || (!si->isRest && si->energy > 0) || pawn->GetComponent<RestStaffComp>()) return;
    pawn->AddComponent<RestStaffComp>()->InitComp(uid, si->id);
    StaffTool::Store(uid, [](StaffInfo& s) { s.isRest = true; });
}

void StaffInfoViewScript::UseStaff() {
    const int D = buildID;
    const int U = staffUID;
    const StaffInfo* u = StaffTool::Info(U);
    if (!u || !PlayerDataManager::GetBuildInfoDict().contains(D)) return;
    const int O = StaffTool::DoctorOf(D);
    if (O == U) return;
    if (u->isOnJob) {
        // on another post or beside a doctor: taking this one would leave a post empty
        engine::Debug::LogWarning("StaffInfoView: staff member " + std::to_string(U) + " is on duty elsewhere; not posted");
        return;
    }
    StaffTool::StoreBuild(D, [U](BuildInfo& bi) {
        if (bi.staffs.empty()) bi.staffs.push_back(U);
        else bi.staffs[0] = U;
    });
    if (O >= 0) {
        // his nurses stay attached: they come back with him
        StaffTool::Store(O, [](StaffInfo& s) {
            s.isOnJob = false;
            s.buildID = -1;
        });
    }
    StaffTool::Store(U, [D](StaffInfo& s) {
        s.isOnJob = true;
        s.buildID = D;
    });
    // the new doctor comes in at the door and walks to the post
    if (BuildManager::instance) BuildManager::instance->UpdateWorkingStaff(D, true);
    GameObject* pawn = ActorManager::instance ? ActorManager::instance->GetPawn(U) : nullptr;
    if (pawn && pawn->IsDestroying()) pawn = nullptr;
    SendToRestIfSpent(U, pawn);
    EventManager::CallEvent(GameEventType::OnStaffChanged, D);
    if (pawn) PlayerInputManager::LookAtPoint(pawn->transform()->position(), kLookTime);
    UIManager::RemoveAllView();
}

}  // namespace game
