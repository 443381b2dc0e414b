// The department sheet: equipment buttons, the selected kind's details with
// its price, the purchase, and the highlight or preview of that kind in the room.
#include "game/buildings/BuildInfoViewScript.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/resources/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/SceneTool.h"
#include "game/ui/UITexture.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

constexpr const char* kGrid = "ListArea/EquipList/Grid";
constexpr const char* kUpgrade = "Detail/BtnUpgrade";

// Puts the number into the translated pattern, so "{0}级" with level 3 gives "3级". A translation
// without {0} is shown unchanged.
std::string LevelText(int level) {
    std::string text = Util::GetLocalString("1616|{0}级");
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(level));
    return text;
}

// Null when the table has no row for this type and level; the callers use that to detect a missing
// next level.
const DataLayoutEquipment* EquipRow(int type, int level) {
    return GameDataManager::equipment.find(Util::GetIDByTypeLevel(type, level));
}

}  // namespace

// A department with no saved record counts as not built.
bool BuildInfoViewScript::IsBuilt(int buildID) {
    const BuildInfo* bi = PlayerDataManager::instance ? PlayerDataManager::GetBuildInfoDict().find(buildID) : nullptr;
    return bi && bi->buildingState == BuildingState::Built;
}

// Level 0 means the kind is not owned. The first id of the type decides, which relies on the
// department holding one id per type; OnUpgrade keeps it so by taking the old level out before it
// adds the new one.
int BuildInfoViewScript::OwnedLevel(int buildID, int type) {
    if (!PlayerDataManager::instance) return 0;
    const BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(buildID);
    if (!bi) return 0;
    for (int id : bi->equips)
        if (Util::GetTypeIDByID(id) == type) return Util::GetLevelByID(id);
    return 0;
}

// %.6g keeps six significant digits and drops trailing zeros: 0.5 gives "50%", a third gives
// "33.3333%".
std::string BuildInfoViewScript::ProgressText(float progress) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g%%", (double)(progress * 100.f));
    return buf;
}

void BuildInfoViewScript::InitView(const ViewArgs& args) {
    engine::GameObject* root = gameObject();
    // The pointer form of any_cast gives null for an argument that is not an int, so a wrong type
    // ends in the same error path as a missing argument.
    const int* id = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
    if (!id || !GameDataManager::build.find(*id)) {
        engine::Debug::LogError(std::string(kViewName) + " needs a department id from the table; " +
                                (id ? "got " + std::to_string(*id) : std::string("got none")) + ", closing");
        UIManager::RemoveView(kViewName);
        return;
    }
    buildID = *id;

    ViewKit::Show(root, "BtnTrain", buildID == kTrainingBuild);
    ViewKit::OnClick(root, "BtnClose", [] { UIManager::RemoveView(kViewName); });
    ViewKit::OnClick(root, "BtnTrain", [] {
        UIManager::AddView("TrainStaffView");
        UIManager::RemoveView(kViewName);
    });
    ViewKit::OnClick(root, kUpgrade, [this] { OnUpgrade(); });

    using E = GameEventType;
    // coins can change while the sheet is open (piles tapped, other purchases): the mask follows
    EventManager::BindEvent(E::CoinChanged, this, [this](int, int) { UpdateMask(); });
    // Both handlers capture this view, so OnDestroy has to unbind them before the object is gone.
    EventManager::BindEvent(E::OnLanguageChanged, this, [this] { ChangeLanguage(); });

    ShowBuildTexts();
    ShowProgress();
    // The row surely exists, as the id was checked at the top. The items must be spawned before
    // the grid is repositioned, or there would be nothing to lay out.
    for (int type : GameDataManager::build.find(buildID)->equipment) UpdateButtonItem(type);
    if (auto* grid = ViewKit::Get<engine::UIGrid>(root, kGrid)) grid->Reposition();
    FitList();

    if (allEquipButtons.empty()) {
        ViewKit::Show(root, "Detail", false);
        return;
    }
    CurrSelectButton = allEquipButtons.front().first;
    // The first kind is selected through the same path as a tap, so its details, scene mark and
    // camera move come with it.
    OnEquipButtonClick(CurrSelectButton.get());
}

void BuildInfoViewScript::OnDestroy() {
    EventManager::UnbindAllEvent(this);
    // The highlight and the preview sit on objects in the room, not on this view, and would
    // outlast the sheet if they were not undone here.
    ClearSceneMarks();
}

// Checked each frame because the area can change size while the sheet is open; FitList returns
// early as long as the size is the same.
void BuildInfoViewScript::Update() { FitList(); }

void BuildInfoViewScript::FitList() {
    engine::GameObject* root = gameObject();
    auto* area = ViewKit::Get<engine::UIWidget>(root, "ListArea");
    engine::GameObject* list = ViewKit::Node(root, "ListArea/EquipList");
    auto* panel = list ? list->GetComponent<engine::UIPanel>() : nullptr;
    if (!area || !panel) return;
    const float w = (float)area->width(), h = (float)area->height();
    // Exact comparison works here, since both sides come from the same integer sizes. Going on
    // with an unchanged size would throw the player's scrolling back to the start each frame.
    if (w == listWidth_ && h == listHeight_) return;
    listWidth_ = w;
    listHeight_ = h;
    // back to the start of the row, with the clip as big as the area
    list->transform()->SetLocalPosition(engine::Vector3(0.f));
    panel->SetClipOffset(engine::Vector2(0.f));
    panel->SetBaseClipRegion(engine::Vector4(0.f, 0.f, w, h));
    if (auto* hit = list->GetComponent<engine::UIHitBox>()) hit->size = engine::Vector2(w, h);
    // Shifts the grid's origin half a cell in from the left edge of the clip: a width of 600 with
    // cells of 100 gives x = -250.
    if (auto* grid = ViewKit::Get<engine::UIGrid>(root, kGrid))
        grid->transform()->SetLocalPosition(engine::Vector3(-w * 0.5f + grid->cellWidth * 0.5f, 0.f, 0.f));
}

void BuildInfoViewScript::ShowBuildTexts() {
    const DataLayoutBuild* row = GameDataManager::build.find(buildID);
    ViewKit::SetText(gameObject(), "BuildName", row ? Util::GetLocalString(row->name) : std::string());
}

void BuildInfoViewScript::ShowProgress() {
    // One fraction feeds both the text and the bar: 0.5 reads "50%" and fills half.
    const float p = BuildManager::CalFinishProgress(buildID);
    ViewKit::SetText(gameObject(), "ProgressBar/Percent", ProgressText(p));
    if (auto* fill = ViewKit::Get<UITexture>(gameObject(), "ProgressBar/Fill")) fill->SetFillAmount(p);
}

// The first call for a type spawns its item and hooks up its button; later calls, after a purchase
// or a language change, find the item in allItems and only refresh it.
void BuildInfoViewScript::UpdateButtonItem(int type) {
    engine::GameObject* item = nullptr;
    if (auto it = allItems.find(type); it != allItems.end()) item = it->second.get();
    if (!item) {
        engine::GameObject* grid = ViewKit::Node(gameObject(), kGrid);
        item = ViewKit::Spawn(kItemTemplate, grid ? grid->transform() : nullptr, "Equip" + std::to_string(type));
        if (!item) return;
        allItems[type] = item;
        if (auto* button = item->GetComponent<engine::UIButton>()) {
            // The click handler keeps a Ref instead of the raw pointer, and the same Ref goes into
            // allEquipButtons, where OnEquipButtonClick looks up the type.
            engine::Ref<engine::UIButton> ref = button;
            allEquipButtons.emplace_back(ref, type);
            button->onClick.push_back([this, ref] { OnEquipButtonClick(ref.get()); });
        }
    }
    // The level 1 row supplies the icon and the top level whatever level is owned.
    const DataLayoutEquipment* first = EquipRow(type, 1);
    if (!first) {
        engine::Debug::LogError(std::string(kViewName) + ": equipment type " + std::to_string(type) +
                                " has no level 1 row");
        return;
    }
    ViewKit::SetIcon(item, "Icon", first->icon);
    const int level = OwnedLevel(buildID, type);
    // With a top level of 3, level 0 shows only the plus, levels 1 and 2 show the arrow and the
    // level, and level 3 shows the level alone.
    ViewKit::Show(item, "Up", level > 0 && level < first->maxLevel);
    ViewKit::Show(item, "Level", level > 0);
    if (level > 0) ViewKit::SetText(item, "Level", LevelText(level));
    ViewKit::Show(item, "Plus", level == 0);
}

void BuildInfoViewScript::ShowDetails(int type) {
    engine::GameObject* root = gameObject();
    const int level = OwnedLevel(buildID, type);
    // A kind not owned yet is described by its level 1 row, the piece a purchase would bring.
    const DataLayoutEquipment* row = EquipRow(type, std::max(level, 1));
    ViewKit::Show(root, "Detail", row != nullptr);
    if (!row) return;
    ViewKit::SetText(root, "Detail/EquipName", Util::GetLocalString(row->name));
    ViewKit::SetText(root, "Detail/EquipDesc", Util::GetLocalString(row->desc));
    ViewKit::SetIcon(root, "Detail/EquipIcon", row->icon);

    ViewKit::Show(root, "Detail/EquipLevel", level > 0);
    if (level > 0) ViewKit::SetText(root, "Detail/EquipLevel", LevelText(level));
    // an owned piece below its top level whose next row exists can be raised; a
    // department that is not built yet (the flat list opens any) takes no equipment
    const bool built = IsBuilt(buildID);
    const DataLayoutEquipment* next = level > 0 && level < row->maxLevel ? EquipRow(type, level + 1) : nullptr;
    const bool canBuy = built && (level == 0 || next);
    ViewKit::Show(root, "Detail/GainLabel", canBuy);
    ViewKit::Show(root, kUpgrade, canBuy);
    ViewKit::Show(root, "Detail/MaxBadge", built && !canBuy);
    ViewKit::Show(root, "Detail/NotBuilt", !built);
    if (!canBuy) {
        // A negative cost makes UpdateMask do nothing, so coin changes leave the hidden button
        // alone.
        shownCost_ = -1;
        return;
    }
    // The text above describes the owned level, but the price and reputation belong to the piece
    // being bought: at level 2 they come from the level 3 row, at level 0 from the level 1 row
    // already loaded.
    const DataLayoutEquipment& price = level == 0 ? *row : *next;
    ViewKit::SetText(root, "Detail/GainLabel",
                     Util::GetLocalString(level == 0 ? "1502|建造获得声望：" : "1501|升级获得声望：") +
                         std::to_string(price.reputation));
    ViewKit::SetKey(root, std::string(kUpgrade) + "/Caption", level == 0 ? "1468|建造" : "1490|升级");
    // These two ids are what OnUpgrade works with: the first is taken out of the department, the
    // second is put in. For a new piece the first is -1, as there is nothing to replace.
    CurrSelectEquipID = level == 0 ? -1 : Util::GetIDByTypeLevel(type, level);
    CurrSelectUpEquipID = Util::GetIDByTypeLevel(type, level + 1);
    ShowPrice(price.needCoin);
}

void BuildInfoViewScript::ShowPrice(int cost) {
    // Must be stored before UpdateMask, which compares the balance with it.
    shownCost_ = cost;
    ViewKit::SetText(gameObject(), std::string(kUpgrade) + "/Price/Cost", std::to_string(cost));
    UpdateMask();
}

void BuildInfoViewScript::UpdateMask() {
    if (shownCost_ < 0) return;
    // A balance equal to the cost is enough, the same test as in OnUpgrade.
    ViewKit::Show(gameObject(), std::string(kUpgrade) + "/Mask", PlayerDataManager::GetCoin() < shownCost_);
}

// Marks the chosen kind in the room: an owned piece that can still rise is highlighted, a missing
// one is shown as a preview, and one at its top level gets neither. The old marks go first,
// because Highlight appends to the saved materials and PerEquips can hold just one preview.
void BuildInfoViewScript::UpdateItemInfo(int type) {
    ClearSceneMarks();
    ShowDetails(type);
    const int level = OwnedLevel(buildID, type);
    const DataLayoutEquipment* row = EquipRow(type, std::max(level, 1));
    BuildManager* manager = BuildManager::instance;
    if (!row || !manager) return;
    if (level > 0 && level < row->maxLevel) {
        if (auto b = manager->equips.find(buildID); b != manager->equips.end())
            if (const engine::Ref<engine::GameObject>* model = b->second.find(row->id)) Highlight(model->get());
    } else if (level == 0) {
        PerEquips = manager->CreatePreEquips(buildID, row->id);
    }
    // The camera turns to the spot of the kind in all three cases, provided the room has the node
    // the row names.
    if (engine::Transform* spot = SceneTool::FindNode(manager->GetBuild(buildID), row->ePos))
        PlayerInputManager::LookAtPoint(spot->position(), kLookTime);
}

void BuildInfoViewScript::Highlight(engine::GameObject* model) {
    if (!model) return;
    std::shared_ptr<engine::Material> look = Util::LoadRes<engine::Material>(kHighlightMaterial);
    if (!look) {
        engine::Debug::LogWarning(std::string(kViewName) + ": no " + kHighlightMaterial + ", nothing highlighted");
        return;
    }
    std::vector<engine::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    // OriginMR and OriginMat run in parallel, so entry i of one belongs to entry i of the other.
    // The materials must be saved before they are replaced, or the original look would be lost.
    for (engine::MeshRenderer* r : renderers) {
        OriginMR.emplace_back(r);
        OriginMat.push_back(r->sharedMaterials());
        // Each material slot gets the highlight: a renderer with three materials receives three
        // entries, one with none still receives one.
        r->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
            std::max<size_t>(1, r->sharedMaterials().size()), look));
    }
}

// Can be called with nothing marked, and repeatedly: the lists are emptied and the preview
// reference is reset, so a second call finds nothing to undo.
void BuildInfoViewScript::ClearSceneMarks() {
    // A renderer destroyed in the meantime gives null and is skipped.
    for (size_t i = 0; i < OriginMR.size(); ++i)
        if (engine::MeshRenderer* r = OriginMR[i].get()) r->SetSharedMaterials(OriginMat[i]);
    OriginMR.clear();
    OriginMat.clear();
    if (engine::GameObject* preview = PerEquips.get()) engine::Destroy(preview);
    PerEquips = nullptr;
}

void BuildInfoViewScript::OnEquipButtonClick(engine::UIButton* pressed) {
    // The loop goes on past the pressed button, since the others must lose their selection mark. A
    // null argument matches no button and only clears the marks.
    for (const auto& [button, type] : allEquipButtons) {
        engine::UIButton* b = button.get();
        if (!b) continue;
        const bool chosen = b == pressed;
        if (chosen) {
            CurrSelectButton = button;
            selectedType_ = type;
            UpdateItemInfo(type);
        }
        ViewKit::Show(b->gameObject(), "Select", chosen);
    }
}

void BuildInfoViewScript::OnUpgrade() {
    // A negative type means that no kind has been selected yet.
    if (selectedType_ < 0) return;
    const DataLayoutEquipment* price = GameDataManager::equipment.find(CurrSelectUpEquipID);
    const BuildInfo* stored = PlayerDataManager::GetBuildInfoDict().find(buildID);
    // The saved record is checked again here instead of relying on the button having been hidden.
    if (!price || !stored || stored->buildingState != BuildingState::Built) {
        engine::Debug::LogWarning(std::string(kViewName) + ": nothing to buy for equipment " +
                                  std::to_string(CurrSelectUpEquipID) + " in department " + std::to_string(buildID));
        return;
    }
    // the mask follows the balance, but the purchase must not trust it
    if (PlayerDataManager::GetCoin() < price->needCoin) {
        UIManager::AddView("TipsView", {Util::GetLocalString("1541|金币不足！")});
        UpdateMask();
        return;
    }

    // The change is made on a copy and then stored whole, so the saved record never holds a
    // half-changed list.
    BuildInfo bi = *stored;
    // The old level leaves before the new one enters; with both in the list, OwnedLevel would
    // report whichever came first.
    bi.equips.erase(std::remove(bi.equips.begin(), bi.equips.end(), CurrSelectEquipID), bi.equips.end());
    bi.equips.push_back(CurrSelectUpEquipID);
    // Stored before the scene update and the event, which are handed only the department id and
    // not the new equipment.
    PlayerDataManager::AddBuildInfoToDict(bi);
    if (BuildManager::instance) BuildManager::instance->UpdateEquipment(buildID, true);
    EventManager::CallEvent(GameEventType::BuildInfoChanges, buildID);
    PlayerDataManager::AddCoin(-price->needCoin);
    // a hospital level-up in here closes every view, this one too; it still lives to the frame's end
    PlayerDataManager::AddRep(price->reputation);

    ClearSceneMarks();
    UpdateButtonItem(selectedType_);
    ShowProgress();
    // Selecting the same button again works out the details from the new level. Until then
    // CurrSelectUpEquipID still names the piece just bought; after a step from level 1 to 2 it
    // moves on to level 3, if there is one.
    OnEquipButtonClick(CurrSelectButton.get());
}

void BuildInfoViewScript::ChangeLanguage() {
    ShowBuildTexts();
    for (const auto& [button, type] : allEquipButtons) UpdateButtonItem(type);
    // Only the texts are redone: ShowDetails, unlike UpdateItemInfo, leaves the highlight, the
    // preview and the camera as they are.
    if (selectedType_ >= 0) ShowDetails(selectedType_);
}

}  // namespace game
