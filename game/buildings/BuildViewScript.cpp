// Grouping the departments by type, the list of one type and the jump to a department.
#include "game/buildings/BuildViewScript.h"

#include <algorithm>
#include <string>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildManager.h"
#include "game/ui/ViewKit.h"

namespace game {

// Groups the department table by type once, then rebuilds the visible list from those groups
// whenever a type is chosen. InitView has to fill buildsByType before it calls UpdateList, which
// gives up on a type that has no ids. The type buttons and the language event both go through
// UpdateList, so it is the one place that creates items. Pressing an item ends in OpenItemInfo,
// which closes this list, moves the camera and opens the department's sheet.
void BuildViewScript::InitView(const ViewArgs&) {
    buildsByType.clear();
    for (const auto& [id, row] : GameDataManager::build) {
        auto& list = buildsByType[row.type];
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    }
    engine::GameObject* root = gameObject();
    for (int type = 1; type <= 4; ++type)
        ViewKit::OnClick(root, "BtnType" + std::to_string(type), [this, type] { UpdateList(type); });
    ViewKit::OnClick(root, "Window/BtnClose", [] { UIManager::RemoveView(kViewName); });
    UpdateList(1);
    // The handler captures this, so OnDestroy has to unbind it before the view is gone. Rebuilding
    // the same type fetches each name again in the new language.
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] {
        const int type = shownType;
        shownType = 0;
        UpdateList(type);
    });
}

void BuildViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

// The check for a missing or empty type comes before any change, so such a request leaves the
// current list, shownType and the button colours as they were.
void BuildViewScript::UpdateList(int buildType) {
    auto it = buildsByType.find(buildType);
    if (it == buildsByType.end() || it->second.empty()) return;
    shownType = buildType;
    // the kind on show is the orange button, and pressing it again does nothing
    for (int type = 1; type <= 4; ++type) {
        engine::GameObject* button = ViewKit::Node(gameObject(), "BtnType" + std::to_string(type));
        auto* b = button ? button->GetComponent<engine::UIButton>() : nullptr;
        if (!b) continue;
        b->normalSprite = type == buildType ? kShownTypeSprite : kTypeSprite;
        b->SetState(engine::UIButton::State::Normal, true);
        ViewKit::SetPressable(button, type != buildType);
    }
    engine::GameObject* grid = ViewKit::Node(gameObject(), "List/Grid");
    if (!grid) return;
    // The grid's children and the items map are cleared together, so the map holds only items of
    // the type on show.
    ViewKit::ClearChildren(grid->transform());
    items.clear();
    auto* scroll = ViewKit::Get<engine::UIScrollView>(gameObject(), "List");
    if (scroll) scroll->ResetPosition();
    for (int bid : it->second) {
        engine::GameObject* item = ViewKit::Spawn(kItemPath, grid->transform(), "Build" + std::to_string(bid));
        if (!item) continue;
        const DataLayoutBuild* row = GameDataManager::build.find(bid);
        // the name in the player's language, never the raw text key
        ViewKit::SetText(item, "Name", row ? Util::GetLocalString(row->name) : std::to_string(bid));
        if (row) ViewKit::SetIcon(item, "Icon", row->icon);
        ViewKit::OnClick(item, "", [this, bid] { OpenItemInfo(bid); });
        items[bid] = item;
    }
    if (auto* g = grid->GetComponent<engine::UIGrid>()) g->Reposition();
    if (scroll) scroll->ResetPosition();
}

// Once the view is removed, only the bid parameter and static managers are used, no member of this
// object. Keep it that way, because the press that leads here comes from an item of the view being
// closed.
void BuildViewScript::OpenItemInfo(int bid) {
    UIManager::AddView("TipsView", {std::string("这是一个LevelID为：") + std::to_string(bid) + "的建筑"});
    UIManager::RemoveView(kViewName);
    engine::GameObject* scene = BuildManager::instance ? BuildManager::instance->GetBuild(bid) : nullptr;
    const DataLayoutBuild* row = GameDataManager::build.find(bid);
    // A department present in the scene gives its real position, otherwise the table's position is
    // used. With neither, the camera stays put and the sheet still opens.
    if (scene) PlayerInputManager::LookAtPoint(scene->transform()->position(), kLookTime);
    else if (row) PlayerInputManager::LookAtPoint(row->Get_position(), kLookTime);
    UIManager::AddView("BuildInfoView", {bid});
}

}  // namespace game
