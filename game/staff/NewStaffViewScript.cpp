// The Staff page: area list, doctor slots of the selected area, replace button.
#include "game/staff/NewStaffViewScript.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/BuildManager.h"
#include "game/staff/StaffTool.h"
#include "game/ui/ViewKit.h"

namespace game {

using engine::GameObject;
using engine::UIButton;

// Fills the staff page from the area and department tables and BuildManager's record of what is
// built. InitView makes the area items; an area gets an entry in areaBtns, and so can be selected,
// once it has something built. OnAreaClick leads to UpdateInfo, which writes slotBuilds and
// currSelectBuildID, and the slot and replace buttons then work from those two. Staff and language
// events run the same fill methods again, so these must cope with items that already exist.
std::vector<int> NewStaffViewScript::BuiltOf(int areaID) {
    if (!BuildManager::instance) return {};
    auto it = BuildManager::instance->areaBuilds.find(areaID);
    return it == BuildManager::instance->areaBuilds.end() ? std::vector<int>{} : it->second;
}

void NewStaffViewScript::InitView(const ViewArgs&) {
    GameObject* root = gameObject();
    for (int i = 0; i < kSlotCount; ++i) {
        GameObject* slot = ViewKit::Node(root, "Detail/Slots/Slot" + std::to_string(i + 1));
        slots[i] = slot;
        if (!slot) continue;
        slot->SetActive(false);
        // The index is captured by value: the handler runs long after the loop has ended.
        ViewKit::OnClick(slot, "", [this, i] { OnSlotClick(i); });
    }
    ViewKit::OnClick(root, "Detail/BtnChange", [this] { OnChangeClick(); });
    areaGrid = ViewKit::Get<engine::UIGrid>(root, "AreaList/Areas/Grid");

    // areas with built departments first, then the others
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [id, area] : GameDataManager::area) {
            // Pass 0 skips areas with nothing built and pass 1 skips the rest, so an area is
            // handled in just one pass and table order holds within each group.
            if (BuiltOf(id).empty() == (pass == 0)) continue;
            FillAreaItem(id);
        }
    }
    if (engine::UIGrid* grid = areaGrid.get()) grid->Reposition();
    if (auto* scroll = ViewKit::Get<engine::UIScrollView>(root, "AreaList/Areas")) scroll->ResetPosition();

    for (const auto& [id, area] : GameDataManager::area) {
        // Areas with nothing built have no entry here, so the page opens on the first area in
        // table order that can be selected. If there is none, selectAreaID stays 0 and the detail
        // part is hidden below.
        if (!areaBtns.count(id)) continue;
        OnAreaClick(id);
        break;
    }
    ViewKit::Show(root, "Detail", selectAreaID != 0);

    // Bound under `this`, the key OnDestroy unbinds by; the handlers capture `this` and must not
    // outlive the view.
    EventManager::BindEvent(GameEventType::OnStaffChanged, this, [this](int buildID) { OnStaffChanged(buildID); });
    // titles and roles on the cards are composed texts
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] {
        for (const auto& [id, item] : areaItems) FillAreaItem(id);
        if (selectAreaID != 0) {
            // UpdateInfo puts the selection back on the area's first department, so the player's
            // choice is kept and found again by department. With departments 4 and 7 built and 7
            // selected, UpdateInfo selects 4, then the loop finds 7 in slot 1 and selects it
            // again.
            const int keep = currSelectBuildID;
            UpdateInfo(selectAreaID);
            for (const auto& [i, b] : slotBuilds)
                if (b == keep) OnSlotClick(i);
        }
    });
}

void NewStaffViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

bool NewStaffViewScript::FillAreaItem(int areaID) {
    const DataLayoutArea* area = GameDataManager::area.find(areaID);
    if (!area || area->buildID.empty()) return false;
    // The area's first department speaks for the whole area: its row gives the name and decides
    // whether the area is listed, and its doctor gives the portrait.
    const int first = area->buildID[0];
    const DataLayoutBuild* row = GameDataManager::build.find(first);
    if (!row || row->canNeedStaff != 1) return false;
    engine::UIGrid* grid = areaGrid.get();
    // The lookup adds an empty entry for a new area. If the spawn then fails, the entry stays
    // empty and a later call tries again.
    GameObject* item = areaItems[areaID].get();
    if (!item) {
        if (!grid) return false;
        item = ViewKit::Spawn(kAreaItem, grid->transform(), "BuildItem" + std::to_string(first));
        if (!item) return false;
        areaItems[areaID] = item;
    }
    const size_t built = BuiltOf(areaID).size();
    const size_t all = area->buildID.size();
    ViewKit::SetKey(item, "Name", row->name);
    const int doctor = StaffTool::DoctorOf(first);
    ViewKit::SetIcon(item, "Icon", doctor >= 0 ? StaffTool::Portrait(StaffTool::Row(doctor)) : StaffTool::kNoStaffIcon);
    // The count shows for areas with several departments once one is built: 2 of 5 gives "2/5". A
    // single department needs no count, and with none built the warning shows instead.
    const bool count = all != 1 && built > 0;
    ViewKit::Show(item, "Count", count);
    if (count) ViewKit::SetText(item, "Count", std::to_string(built) + "/" + std::to_string(all));
    ViewKit::Show(item, "Warn", built == 0);
    ViewKit::Show(item, "WarnText", built == 0);
    ViewKit::SetPressable(item, built > 0);
    // A refill comes through here again, so the areaBtns check keeps a second handler off the same
    // button. An area that had nothing built before gets its handler on the first refill after
    // that changes.
    if (built > 0 && !areaBtns.count(areaID)) {
        if (UIButton* btn = item->GetComponent<UIButton>()) {
            btn->onClick.push_back([this, areaID] { OnAreaClick(areaID); });
            areaBtns[areaID] = btn;
        }
    }
    return true;
}

void NewStaffViewScript::UpdateInfo(int areaID) {
    GameObject* root = gameObject();
    const DataLayoutArea* area = GameDataManager::area.find(areaID);
    if (!area || area->buildID.empty()) return;
    if (const DataLayoutBuild* row = GameDataManager::build.find(area->buildID[0]))
        ViewKit::SetKey(root, "Detail/AreaName", row->name);
    const std::vector<int> built = BuiltOf(areaID);
    ViewKit::Show(root, "Detail/Number", !built.empty());
    // Cleared before refilling, since the area shown before may have used more slots than this
    // one.
    slotBuilds.clear();
    if (built.empty()) return;
    ViewKit::SetText(root, "Detail/Number/Num", std::to_string(built.size()));
    for (int i = 0; i < kSlotCount; ++i) {
        GameObject* slot = slots[i].get();
        if (!slot) continue;
        // With 3 departments built, slots 0 to 2 show and 3 to 5 are hidden.
        const bool shown = i < (int)built.size();
        slot->SetActive(shown);
        if (!shown) continue;
        StaffTool::FillCard(slot, StaffTool::DoctorOf(built[i]));
        slotBuilds[i] = built[i];
    }
    currSelectBuildID = built[0];
    ShowSlotFrames();
}

void NewStaffViewScript::ShowSlotFrames() {
    for (int i = 0; i < kSlotCount; ++i) {
        auto it = slotBuilds.find(i);
        // The frame follows the department, not the slot index; a slot without an entry in
        // slotBuilds has its frame switched off.
        ViewKit::Show(slots[i].get(), "Select", it != slotBuilds.end() && it->second == currSelectBuildID);
    }
}

void NewStaffViewScript::OnAreaClick(int areaID) {
    if (!areaBtns.count(areaID)) return;
    for (const auto& [id, btn] : areaBtns) {
        UIButton* b = btn.get();
        if (!b) continue;
        ViewKit::Show(b->gameObject(), "Select", id == areaID);
    }
    // A press on the area already open stops here, so the slot the player selected is not reset by
    // UpdateInfo.
    if (areaID == selectAreaID) return;
    selectAreaID = areaID;
    UpdateInfo(areaID);
}

void NewStaffViewScript::OnSlotClick(int index) {
    auto it = slotBuilds.find(index);
    if (it == slotBuilds.end()) return;
    currSelectBuildID = it->second;
    ShowSlotFrames();
}

void NewStaffViewScript::OnChangeClick() {
    // 0 means that UpdateInfo has not selected a department yet.
    if (currSelectBuildID == 0) return;
    UIManager::AddView("StaffListView", ViewArgs{currSelectBuildID});
}

void NewStaffViewScript::OnStaffChanged(int buildID) {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    if (!row) return;
    // Refilled even when another area is open, because the item may carry the portrait of the
    // doctor who changed.
    FillAreaItem(row->area);
    // another area's details would replace the ones the player is looking at
    if (row->area == selectAreaID) UpdateInfo(selectAreaID);
}

}  // namespace game
