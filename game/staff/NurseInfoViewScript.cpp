// The nurse info view: drawing, attaching a nurse to a doctor and removing her.
#include "game/staff/NurseInfoViewScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/UIButton.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {

using engine::GameObject;

namespace {

// Shows one nurse's card and changes the records that tie her to a doctor. InitView settles three
// uids: the nurse, the doctor, and the nurse now in the slot. UpdateInfo compares the first and
// third to offer either attaching or removing. UseStaff and RemoveStaff update both sides of the
// tie, the nurse's isOnJob and the doctor's Nurses, take away the figure of a nurse who leaves,
// and then announce the change and close.
void RemoveFigure(int uid) {
    if (ActorManager::instance) ActorManager::instance->DestoryPawn(uid);
}

}  // namespace

void NurseInfoViewScript::InitView(const ViewArgs& args) {
    GameObject* root = gameObject();
    staffUID = StaffTool::ArgInt(args, 0, -1);
    // without a doctor: the one she was last attached to, her slot if she still holds it
    const StaffInfo* own = StaffTool::Info(staffUID);
    doctorUID = StaffTool::ArgInt(args, 1, own ? own->doctorUID : -1);
    const StaffInfo* doctor = StaffTool::Info(doctorUID);
    // Her doctorUID alone proves nothing: detaching clears isOnJob but leaves doctorUID as it was.
    // Only the doctor's own list tells whether she still holds a slot.
    const bool attached = doctor && std::find(doctor->Nurses.begin(), doctor->Nurses.end(), staffUID) != doctor->Nurses.end();
    // Opened with just her uid, nurse 12 of a doctor whose list is {8, 12} counts as the slot's
    // nurse and gets the remove button; if the list lacks her, this is -1 and the use button
    // shows.
    oldNurseUID = StaffTool::ArgInt(args, 2, attached ? staffUID : -1);
    for (int i = 0; i < 5; ++i) stars[i] = ViewKit::Node(root, "Card/Stars/On" + std::to_string(i + 1));
    ViewKit::OnClick(root, "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    ViewKit::OnClick(root, "BtnUse", [this] { UseStaff(); });
    ViewKit::OnClick(root, "BtnRemove", [this] { RemoveStaff(); });
    EventManager::BindEvent(GameEventType::OnStaffExpChange, this, [this] { UpdateInfo(); });
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { UpdateInfo(); });
    UpdateInfo();
}

void NurseInfoViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

void NurseInfoViewScript::Close() {
    // The candidates list goes too, as it keeps the slot's nurse it was opened with, who is out of
    // date after a change.
    UIManager::RemoveView("NurseListView");
    UIManager::RemoveView(kViewName);
}

void NurseInfoViewScript::UpdateInfo() {
    GameObject* root = gameObject();
    // Looked up afresh on each call, since the events can arrive after the record is gone.
    const StaffInfo* si = StaffTool::Info(staffUID);
    const DataLayoutStaff* row = StaffTool::RowOf(si);
    if (!si || !row) {
        engine::Debug::LogWarning("NurseInfoView: staff member " + std::to_string(staffUID) + " does not exist; closed");
        UIManager::RemoveView(kViewName);
        return;
    }
    staffID = row->id;
    StaffTool::DrawInfo(root, *si, *row, true, stars, ViewArgs{staffUID, doctorUID});
    const bool inSlot = staffUID == oldNurseUID;
    ViewKit::Show(root, "BtnUse", !inSlot);
    ViewKit::Show(root, "BtnRemove", inSlot);
}

void NurseInfoViewScript::UseStaff() {
    const int U = staffUID;
    const int G = doctorUID;
    const int X = oldNurseUID;
    const StaffInfo* u = StaffTool::Info(U);
    const StaffInfo* g = StaffTool::Info(G);
    if (!u || !g || U == X) return;
    // Without this check she could end up in the Nurses lists of two doctors.
    if (u->isOnJob) {
        engine::Debug::LogWarning("NurseInfoView: nurse " + std::to_string(U) + " is attached elsewhere; not attached");
        return;
    }
    const std::vector<int>& nurses = g->Nurses;
    const auto at = std::find(nurses.begin(), nurses.end(), X);
    // A swap needs the old nurse to be still in the list. Otherwise this is an addition and must
    // find a free slot.
    const bool swap = X >= 0 && at != nurses.end();
    // a full doctor takes no third nurse, a doctor below 4 stars none
    if (!swap && (int)nurses.size() >= StaffTool::NurseSlots(StaffTool::RowOf(g))) {
        engine::Debug::LogWarning("NurseInfoView: doctor " + std::to_string(G) + " has no free nurse slot");
        return;
    }
    // The index also picks her standing place in nursePos. Replacing 9 in {5, 9} gives 1, and so
    // does joining {5}. It is taken before the writes below, while `at` still matches the list.
    int k = swap ? (int)(at - nurses.begin()) : (int)nurses.size();

    StaffTool::Store(U, [G](StaffInfo& s) {
        s.isOnJob = true;
        s.doctorUID = G;
    });
    if (swap) {
        StaffTool::Store(X, [](StaffInfo& s) { s.isOnJob = false; });
        RemoveFigure(X);
    }
    StaffTool::Store(G, [U, X, swap](StaffInfo& s) {
        auto it = std::find(s.Nurses.begin(), s.Nurses.end(), X);
        // Overwriting in place keeps the other nurse's index: {5, 9} with 7 for 5 becomes {7, 9}.
        if (swap && it != s.Nurses.end()) *it = U;
        else s.Nurses.push_back(U);
    });

    const StaffInfo* doctor = StaffTool::Info(G);
    // A doctor without a post has no department to stand in, so then only the records change.
    if (doctor && doctor->isOnJob && BuildManager::instance && ActorManager::instance) {
        const DataLayoutBuild* row = GameDataManager::build.find(doctor->buildID);
        GameObject* build = BuildManager::instance->GetBuild(doctor->buildID);
        if (row && build && k < (int)row->nursePos.size())
            if (engine::Transform* spot = SceneTool::FindNode(build, row->nursePos[k]))
                // she comes in at the door and walks to her place beside the doctor
                BuildManager::instance->WalkIn(ActorManager::instance->CreateStaff(U, spot), doctor->buildID, spot);
    }
    // Called after the writes, so that listeners reading the records see the new nurse.
    EventManager::CallEvent(GameEventType::OnNurseChanged);
    Close();
}

void NurseInfoViewScript::RemoveStaff() {
    const int X = oldNurseUID;
    const int G = doctorUID;
    // If the slot's nurse has no record, nothing is written, but the event and the closing still
    // follow.
    if (StaffTool::Info(X)) {
        StaffTool::Store(X, [](StaffInfo& s) { s.isOnJob = false; });
        RemoveFigure(X);
        // Erasing closes the gap: {5, 9} without 5 becomes {9}, so 9 moves from index 1 to 0.
        StaffTool::Store(G, [X](StaffInfo& s) { std::erase(s.Nurses, X); });
    }
    EventManager::CallEvent(GameEventType::OnNurseChanged);
    Close();
}

}  // namespace game
