// Area cards, their order, and building the next department of an area.
#include "game/buildings/NewBuildViewScript.h"

#include <algorithm>
#include <string>

#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/RedPointComp.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// A department without a save entry reads as locked, so the cards and the build action treat it
// like one whose conditions are not met: its button can't be pressed and OnBuildClick turns it
// down.
BuildingState StateOf(int buildID) {
    const BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(buildID);
    return bi ? bi->buildingState : BuildingState::Lock;
}

// Width of the screen in UI units.
float ScreenUnitsWide() {
    engine::GameObject* root = UIManager::uiRoot.get();
    auto* ui = root ? root->GetComponent<engine::UIRoot>() : nullptr;
    // Without a UI root the width falls back to 1280, so the layout arithmetic in FitList still
    // has a usable number.
    return ui ? ui->activeWidth() : 1280.f;
}

}  // namespace

// The result doubles as the index in buildID of the next department to build. That holds only
// while an area is built in list order, which OnBuildClick keeps to by taking the entry at this
// index. Right after a second build the scene may still count 1 while the save counts 2, and the
// larger number wins.
int NewBuildViewScript::BuiltCount(const DataLayoutArea& area) {
    int inScene = 0;
    if (BuildManager* bm = BuildManager::instance) {
        // A find, not operator[], so that counting never adds an empty area to the manager's map.
        auto it = bm->areaBuilds.find(area.id);
        if (it != bm->areaBuilds.end()) inScene = (int)it->second.size();
    }
    // The scene shows a new department only after a delay; the save knows at once,
    // so a card reopened meanwhile does not offer the same department again.
    int saved = 0;
    for (int bid : area.buildID) saved += StateOf(bid) == BuildingState::Built;
    return std::max(inScene, saved);
}

int NewBuildViewScript::ShownBuild(const DataLayoutArea& area) {
    if (area.buildID.empty()) return 0;
    const int n = BuiltCount(area);
    const int m = (int)area.buildID.size();
    // With three departments, 0 built shows the first, 2 built the third, and 3 built is clamped
    // back to the third. The empty check above matters here, as m - 1 would otherwise be -1.
    return n > 0 ? area.buildID[std::min(n, m - 1)] : area.buildID.front();
}

void NewBuildViewScript::InitView(const ViewArgs&) {
    FitList();
    RedrawAll();
    // The handler captures this, so OnDestroy has to unbind it. The bus keeps one handler per
    // target and event, so a repeated InitView does not bind a second one.
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] { RedrawAll(); });
    if (auto* list = ViewKit::Get<engine::UIScrollView>(gameObject(), "List")) list->ResetPosition();
}

void NewBuildViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

// An area can match several walks. The first match makes its card and so fixes its place; later
// matches, and later redraws, only refresh that card where it stands.
void NewBuildViewScript::RedrawAll() {
    // buildable now, then complete, then locked, then anything left: the order cards are made in
    const auto& areas = GameDataManager::area;
    auto walk = [&](auto&& wanted) {
        for (const auto& [id, area] : areas)
            if (!area.buildID.empty() && wanted(area)) UpdateAreaItem(area);
    };
    // The size test must come first, because a complete area has n equal to the list size and
    // buildID[n] would read past its end.
    walk([](const DataLayoutArea& a) {
        const int n = BuiltCount(a);
        return n < (int)a.buildID.size() && StateOf(a.buildID[n]) == BuildingState::Unlock;
    });
    walk([](const DataLayoutArea& a) { return BuiltCount(a) >= (int)a.buildID.size(); });
    walk([](const DataLayoutArea& a) { return StateOf(ShownBuild(a)) == BuildingState::Lock; });
    // Catches areas no earlier walk took, such as one whose next department is in some state other
    // than Unlock or Lock.
    walk([](const DataLayoutArea&) { return true; });
    if (auto* grid = ViewKit::Get<engine::UIGrid>(gameObject(), "List/Grid")) grid->Reposition();
}

void NewBuildViewScript::LateUpdate() {
    // An exact float comparison is enough: both sides come from the same function, so they differ
    // only when the width really changed.
    if (ScreenUnitsWide() != fittedWidth_) FitList();
}

void NewBuildViewScript::FitList() {
    // the list fills the page whatever the screen's shape
    fittedWidth_ = ScreenUnitsWide();
    // A screen 1280 units wide gives a list of 1224, and the grid below then starts at x = -604.
    const float width = fittedWidth_ - 32.f - 24.f;
    engine::GameObject* list = ViewKit::Node(gameObject(), "List");
    if (!list) return;
    if (auto* panel = list->GetComponent<engine::UIPanel>()) {
        engine::Vector4 clip = panel->baseClipRegion();
        // The clip is centred on the list's origin and keeps its height. The grid offset relies on
        // that centring, since it counts half the width to the left.
        panel->SetBaseClipRegion(engine::Vector4(0.f, 0.f, width, clip.w));
        if (auto* hit = list->GetComponent<engine::UIHitBox>()) hit->size = engine::Vector2(width, clip.w);
    }
    if (engine::GameObject* grid = ViewKit::Node(list, "Grid"))
        grid->transform()->SetLocalPosition(engine::Vector3(-width * 0.5f + 8.f, 0.f, 0.f));
}

void NewBuildViewScript::UpdateAreaItem(const DataLayoutArea& area) {
    engine::GameObject* item = nullptr;
    // The stored reference can be null once its card is destroyed, and a new card is then spawned
    // under the same id.
    if (auto it = areaItems.find(area.id); it != areaItems.end()) item = it->second.get();
    if (!item) {
        engine::GameObject* grid = ViewKit::Node(gameObject(), "List/Grid");
        if (!grid) return;
        item = ViewKit::Spawn(kItemPath, grid->transform(), "BuildItem" + std::to_string(area.id));
        if (!item) return;
        areaItems[area.id] = item;
    }
    const int n = BuiltCount(area);
    const int m = (int)area.buildID.size();
    const DataLayoutBuild* shown = GameDataManager::build.find(ShownBuild(area));
    if (shown) {
        ViewKit::SetText(item, "Name", Util::GetLocalString(shown->name));
        ViewKit::SetText(item, "Describe", Util::GetLocalString(shown->buildDescribe));
        ViewKit::SetText(item, "Unlock", Util::GetLocalString(shown->unlockConditions));
        ViewKit::SetIcon(item, "Icon", shown->icon);
    }
    engine::GameObject* button = ViewKit::Node(item, "BtnBuild");
    // Here n is a valid index into buildID; the other branch is the complete area, which has no
    // next department to price.
    if (n < m) {
        ViewKit::Show(item, "AllBuilt", false);
        ViewKit::Show(item, "BtnBuild", true);
        const DataLayoutBuild* next = GameDataManager::build.find(area.buildID[n]);
        ViewKit::SetText(item, "BtnBuild/Price/Cost", std::to_string(next ? next->buildGold : 0));
        const bool locked = StateOf(area.buildID[n]) == BuildingState::Lock;
        ViewKit::SetPressable(button, !locked);
        ViewKit::SetLook(button, locked ? engine::UIButton::State::Disabled : engine::UIButton::State::Normal);
        ViewKit::Show(item, "Unlock", locked);
        ViewKit::Show(item, "BtnBuild/Lock", locked);
        // the dot's own click (it goes out) comes before the build's
        if (!locked) RedPointComp::Attach(button, "Area." + std::to_string(area.id));
        // This method runs on every redraw, so the set keeps a button from being hooked again. A
        // locked area is hooked later, on the first redraw that finds it unlocked.
        if (!locked && !hookedAreas.count(area.id)) {
            hookedAreas.insert(area.id);
            // The id is copied because the handler outlives this call; the area is looked up
            // afresh on each click.
            const int areaID = area.id;
            ViewKit::OnClick(item, "BtnBuild", [this, areaID] { OnBuildClick(areaID); });
        }
    } else {
        ViewKit::Show(item, "BtnBuild", false);
        ViewKit::Show(item, "AllBuilt", true);
        ViewKit::Show(item, "Unlock", false);
    }
    ViewKit::Show(item, "Count", m != 1);
    ViewKit::SetText(item, "Count/Text", std::to_string(std::min(n, m)) + "/" + std::to_string(m));
}

// Everything is checked again at click time, since the card may have been drawn before the state
// changed. Nothing is altered until all checks, including the price, have passed.
void NewBuildViewScript::OnBuildClick(int areaID) {
    const DataLayoutArea* area = GameDataManager::area.find(areaID);
    if (!area) return;
    const int n = BuiltCount(*area);
    if (n >= (int)area->buildID.size()) return;
    const int bid = area->buildID[n];
    // only a department waiting to be built: never one built a moment ago or still locked
    if (StateOf(bid) != BuildingState::Unlock) return;
    const DataLayoutBuild* row = GameDataManager::build.find(bid);
    if (!row) return;
    if (PlayerDataManager::GetCoin() < row->buildGold) {
        UIManager::AddView("TipsView", {Util::GetLocalString("1541|金币不足！")});
        return;
    }

    BuildInfo bi(bid, BuildingState::Built);
    for (int type : row->defaultEquip) {
        // Default equipment is listed by type and starts at level 1. Its id is stored even when
        // the table has no row for it; only the reputation is then skipped.
        const int eid = Util::GetIDByTypeLevel(type, 1);
        bi.equips.push_back(eid);
        if (const DataLayoutEquipment* equip = GameDataManager::equipment.find(eid))
            PlayerDataManager::AddRep(equip->reputation);
    }
    for (int staffID : row->defaultStaff) {
        const int uid = Util::SpawnUniqueneKeys(PlayerDataManager::GetStaffInfoDict());
        // Each member enters the dictionary before the next key is drawn from it, so the next draw
        // already sees this one's key.
        PlayerDataManager::AddStaffInfoToDict(StaffInfo(uid, staffID, 0, true, bid, kNewStaffEnergy, 0, false, 0, 0, -1));
        bi.staffs.push_back(uid);
    }
    // Stored only once the equipment and staff lists are filled, and before the card is refreshed,
    // so that BuiltCount there already includes this department.
    PlayerDataManager::AddBuildInfoToDict(bi);
    if (BuildManager* bm = BuildManager::instance) bm->WaitUpdateBuild(bid, kShowDelay);
    PlayerDataManager::AddCoin(-row->buildGold);
    UpdateAreaItem(*area);

    // the camera goes to the new department, where a hammer effect plays
    engine::GameObject* sceneBuild = BuildManager::instance ? BuildManager::instance->GetBuild(bid) : nullptr;
    engine::Transform* focus = sceneBuild ? SceneTool::FindNode(sceneBuild, "FocusPos1") : nullptr;
    // When the scene has no such department or it lacks the focus node, the camera and effect use
    // the position from the table row.
    const engine::Vector3 at = focus ? focus->position() : row->Get_position();
    PlayerInputManager::LookAtPoint(at, kLookTime);
    if (auto fx = Util::LoadRes<engine::Template>(kBuildEffect)) {
        const engine::Vector3 offset = focus ? engine::Vector3(-3.f, 6.f, -3.f) : engine::Vector3(0.f);
        engine::GameObject* effect = engine::Instantiate(fx, at + offset, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        if (effect && focus) engine::Destroy(effect, kEffectLife);
    }
    // The page closes itself last, after its card is refreshed, and then takes the surrounding
    // menu with it.
    UIManager::RemoveView(kViewName);
    UIManager::RemoveView("ManagementView");
}

}  // namespace game
