// The research page: department list, disease lists, details and research.
#include "game/buildings/DiseaseViewScript.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/EventManager.h"
#include "game/core/RedPointComp.h"
#include "game/core/RedTreeManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildManager.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::UIButton;

// Lists the departments that have diseases, splits the selected department's diseases by
// completion and sells research for coins. A department press sets selectBuildID, UpdateInfo
// remakes the disease items for it, and a disease is then selected to fill the details. That order
// matters, because the disease handlers look ids up in diseaseBtns, which UpdateInfo fills, and
// Threshold reads selectBuildID. Department items are kept and reused, while disease items are
// made anew each time. Research returns through UpdateInfo, so the marks and the details are drawn
// from the player's data again.
bool IsLearned(int diseaseID) {
    const std::vector<int>& learned = PlayerDataManager::GetDiseases();
    return std::find(learned.begin(), learned.end(), diseaseID) != learned.end();
}

// A department without a save record counts as locked, so callers need no separate case for it.
BuildingState StateOf(int buildID) {
    const BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(buildID);
    return bi ? bi->buildingState : BuildingState::Lock;
}

// A threshold no completion reaches: a disease without one stays locked rather than free.
constexpr float kNeverReached = 2.f;

// unlockDiseaseLevel runs parallel to unlockDisease by index and may be shorter. With three
// diseases and two thresholds, index 2 gets kNeverReached.
float ThresholdAt(const DataLayoutBuild& row, size_t i) {
    return i < row.unlockDiseaseLevel.size() ? row.unlockDiseaseLevel[i] : kNeverReached;
}

void ResetScroll(GameObject* root, std::string_view path) {
    if (auto* scroll = ViewKit::Get<engine::UIScrollView>(root, path)) scroll->ResetPosition();
}

}  // namespace

// The grids are looked up first because UpdateBuildList and UpdateInfo do nothing useful without
// them. The language handler is bound before the early return, so it is in place even when no
// department is built.
void DiseaseViewScript::InitView(const ViewArgs&) {
    GameObject* root = gameObject();
    buildGrid = ViewKit::Get<engine::UIGrid>(root, "BuildList/Builds/Grid");
    learnGrid = ViewKit::Get<engine::UIGrid>(root, "DiseaseList/Diseases/LearnGrid");
    lockGrid = ViewKit::Get<engine::UIGrid>(root, "DiseaseList/Diseases/LockGrid");
    btnLearning = ViewKit::OnClick(root, "Detail/Content/BtnLearning", [this] { LearningDisease(); });
    // the completion texts are composed; every other label follows the language by its key
    EventManager::BindEvent(GameEventType::OnLanguageChanged, this, [this] {
        DrawProgress();
        UpdateDiseaseInfo();
    });

    UpdateBuildList();
    // the first built department of the list, which walks the table in order
    selectBuildID = 0;
    // buildBtns is ordered by id, not by table position, so the table is walked instead and the
    // map only tells which departments can be selected.
    for (const auto& [id, row] : GameDataManager::build) {
        if (buildBtns.count(id)) {
            selectBuildID = id;
            break;
        }
    }
    ViewKit::Show(root, "BuildHead", selectBuildID != 0);
    ViewKit::Show(root, "Detail/Content", selectBuildID != 0);
    if (selectBuildID == 0) return;
    // UpdateInfo creates the disease buttons, SelectFirstDisease picks among them, and
    // SwitchButton then frames the chosen department.
    UpdateInfo();
    SelectFirstDisease();
    SwitchButton();
}

void DiseaseViewScript::OnDestroy() { EventManager::UnbindAllEvent(this); }

// Rounds to the nearest whole percent: 0.756 gives 76, where a plain cast would give 75. This is
// for texts only. The research checks compare the raw fractions, so 0.996 reads as 100 but is
// still below a threshold of 1.
int DiseaseViewScript::Percent(float fraction) { return (int)std::lround(fraction * 100.f); }

void DiseaseViewScript::DrawProgress() {
    const std::string caption = Util::GetLocalString(kProgressKey);
    for (const auto& [id, btn] : buildBtns) {
        UIButton* b = btn.get();
        if (!b) continue;
        ViewKit::SetText(b->gameObject(), "Progress",
                         caption + " " + std::to_string(Percent(BuildManager::CalFinishProgress(id))) + "%");
    }
}

// Can be run again: an item already in buildItems is refreshed rather than spawned twice. Two
// passes over the table put the built departments ahead of the rest, and a department with an
// empty unlockDisease is skipped in both.
void DiseaseViewScript::UpdateBuildList() {
    engine::UIGrid* grid = buildGrid.get();
    if (!grid) {
        engine::Debug::LogError("DiseaseView: no department list");
        return;
    }
    auto makeItem = [&](const DataLayoutBuild& row, bool built) {
        // Indexing the map adds an empty entry for a new id. If the spawn fails the entry stays
        // empty, and the next run tries again.
        GameObject* item = buildItems[row.id].get();
        if (!item) {
            item = ViewKit::Spawn(kBuildItem, grid->transform(), "Build" + std::to_string(row.id));
            if (!item) return;
            buildItems[row.id] = item;
        }
        ViewKit::SetIcon(item, "Icon", row.icon);
        ViewKit::SetKey(item, "Name", row.name);
        ViewKit::Show(item, "Lock", !built);
        ViewKit::Show(item, "LockText", !built);
        ViewKit::Show(item, "Progress", built);
        ViewKit::Show(item, "Select", false);
        if (built) {
            if (item->GetComponent<UIButton>()) RedPointComp::Attach(item, BuildRedNode(row.id));
            if (UIButton* btn = item->GetComponent<UIButton>()) {
                // A reused item still has its click handler, so one is added only the first time
                // the department is seen as built. Without this check each refresh would add
                // another, and one press would run OnBuildBtnClick several times.
                if (!buildBtns.count(row.id)) {
                    const int id = row.id;
                    btn->onClick.push_back([this, id] { OnBuildBtnClick(id); });
                }
                buildBtns[row.id] = btn;
            }
        } else {
            // A locked department tells its unlock condition; one in any other state short of
            // built says that it has not been built yet.
            ViewKit::SetKey(item, "LockText",
                            StateOf(row.id) == BuildingState::Lock ? row.unlockConditions : kNotBuiltKey);
            ViewKit::SetPressable(item, false);
        }
    };
    for (const auto& [id, row] : GameDataManager::build)
        if (!row.unlockDisease.empty() && StateOf(id) == BuildingState::Built) makeItem(row, true);
    for (const auto& [id, row] : GameDataManager::build)
        if (!row.unlockDisease.empty() && StateOf(id) != BuildingState::Built) makeItem(row, false);
    DrawProgress();
    grid->Reposition();
    ResetScroll(gameObject(), "BuildList/Builds");
}

// Finds the disease's index in the selected department and takes the threshold at that index. The
// answer therefore depends on selectBuildID, which must be set before this is called. If an id is
// listed twice, the first entry counts.
float DiseaseViewScript::Threshold(int diseaseID) const {
    const DataLayoutBuild* row = GameDataManager::build.find(selectBuildID);
    if (!row) return kNeverReached;
    for (size_t i = 0; i < row->unlockDisease.size(); ++i)
        if (row->unlockDisease[i] == diseaseID) return ThresholdAt(*row, i);
    return kNeverReached;
}

// Everything is cleared before the lookups are checked, so an unknown department or a missing grid
// leaves empty lists, not buttons of the previous department.
void DiseaseViewScript::UpdateInfo() {
    GameObject* root = gameObject();
    engine::UIGrid* learn = learnGrid.get();
    engine::UIGrid* lock = lockGrid.get();
    if (learn) ViewKit::ClearChildren(learn->transform());
    if (lock) ViewKit::ClearChildren(lock->transform());
    canLearnItems.clear();
    lockItems.clear();
    diseaseBtns.clear();

    const DataLayoutBuild* row = GameDataManager::build.find(selectBuildID);
    if (!row || !learn || !lock) return;
    ViewKit::SetIcon(root, "BuildHead/Icon", row->icon);
    ViewKit::SetKey(root, "BuildHead/Name", row->name);
    const float progress = BuildManager::CalFinishProgress(selectBuildID);

    for (size_t i = 0; i < row->unlockDisease.size(); ++i) {
        const int d = row->unlockDisease[i];
        const float t = ThresholdAt(*row, i);
        const DataLayoutDiseases* disease = GameDataManager::diseases.find(d);
        if (!disease) {
            engine::Debug::LogWarning("DiseaseView: department " + std::to_string(selectBuildID) +
                                      " lists disease " + std::to_string(d) + ", which the disease table lacks");
            continue;
        }
        // Reaching the threshold exactly is enough: a completion of 0.5 opens a disease that needs
        // 0.5. The same comparison is made in UpdateDiseaseInfo and LearningDisease, and the three
        // must agree, or an item in the researchable list could show locked details.
        const bool open = progress >= t;
        GameObject* item = ViewKit::Spawn(kDiseaseItem, (open ? learn : lock)->transform(), "Disease" + std::to_string(d));
        if (!item) continue;
        (open ? canLearnItems : lockItems)[d] = item;
        // the dot before the selection: a click on a lit item puts it out first
        if (open && item->GetComponent<UIButton>()) RedPointComp::Attach(item, DiseaseRedNode(d));
        ViewKit::Show(item, "Learned", open && IsLearned(d));
        ViewKit::Show(item, "Select", false);
        ViewKit::SetIcon(item, "Icon", disease->icon);
        ViewKit::SetKey(item, "Name", disease->name);
        if (UIButton* btn = item->GetComponent<UIButton>()) {
            // Locked diseases get a handler as well, so the player can select one and read what it
            // needs.
            btn->onClick.push_back([this, d] { OnDiseaseBtnClick(d); });
            diseaseBtns[d] = btn;
        }
    }
    ViewKit::Show(root, "DiseaseList/Diseases/LockSign", !lockItems.empty());
    LayoutDiseaseLists();
}

// Stacks the researchable grid, the sign and the locked grid from top to bottom, with y falling on
// the way down. It needs canLearnItems filled, since the number of rows decides how far down the
// sign goes.
void DiseaseViewScript::LayoutDiseaseLists() {
    engine::UIGrid* learn = learnGrid.get();
    engine::UIGrid* lock = lockGrid.get();
    if (!learn || !lock) return;
    learn->Reposition();
    // A maxPerLine of 0 would divide by zero below, so at least one item per line is assumed.
    const int perLine = std::max(1, learn->maxPerLine);
    // Division rounded up: with 4 per line, 5 items give (5 + 3) / 4 = 2 rows, and no items give 3
    // / 4 = 0.
    const int rows = ((int)canLearnItems.size() + perLine - 1) / perLine;
    // with nothing to research its heading goes too (the scroll reset below
    // then brings the locked list up to the top)
    ViewKit::Show(gameObject(), "DiseaseList/Diseases/LearnTitle", rows > 0);
    // the learn grid's origin is its first cell's centre
    const float learnTop = learn->transform()->localPosition().y + learn->cellHeight * 0.5f;
    // Positions are centres, hence the half heights. With the learn grid at y 0, cells 100 high
    // and 2 rows, learnTop is 50 and the sign lands at 50 - 200 - 12 - 18 = -180.
    const float signY = learnTop - rows * learn->cellHeight - kSignGap - kSignHeight * 0.5f;
    if (GameObject* sign = ViewKit::Node(gameObject(), "DiseaseList/Diseases/LockSign")) {
        engine::Vector3 p = sign->transform()->localPosition();
        sign->transform()->SetLocalPosition(engine::Vector3(p.x, signY, p.z));
    }
    engine::Vector3 p = lock->transform()->localPosition();
    // The locked grid's first cell starts right at the sign's lower edge, with no gap. For a sign
    // at -180 and cells 100 high, its centre is -180 - 18 - 50 = -248.
    lock->transform()->SetLocalPosition(engine::Vector3(p.x, signY - kSignHeight * 0.5f - lock->cellHeight * 0.5f, p.z));
    lock->Reposition();
    ResetScroll(gameObject(), "DiseaseList/Diseases");
}

// Shows one of three states: open for research, already researched, or locked. The research button
// and the tips box exclude each other, and only a locked disease also shows the completion it
// needs. With no row for the selected disease, the whole details panel is hidden.
void DiseaseViewScript::UpdateDiseaseInfo() {
    GameObject* root = gameObject();
    const DataLayoutDiseases* disease = GameDataManager::diseases.find(selectDiseaseID);
    ViewKit::Show(root, "Detail/Content", disease != nullptr);
    if (!disease) return;
    ViewKit::SetIcon(root, "Detail/Content/Icon", disease->icon);
    ViewKit::SetKey(root, "Detail/Content/Name", disease->name);
    ViewKit::SetKey(root, "Detail/Content/Desc", disease->desc);

    GameObject* button = btnLearning.get() ? btnLearning->gameObject() : nullptr;
    const bool learned = IsLearned(selectDiseaseID);
    const bool open = !learned && BuildManager::CalFinishProgress(selectBuildID) >= Threshold(selectDiseaseID);
    if (button) button->SetActive(open);
    ViewKit::Show(root, "Detail/Content/Tips", !open);
    ViewKit::Show(root, "Detail/Content/Need", !open && !learned);
    if (!open && !learned) {
        // The translated text carries the place for the number, so a threshold of 0.25 puts 25
        // where {0} stands. A translation without the marker is shown unchanged.
        std::string need = Util::GetLocalString(kNeedKey);
        if (size_t at = need.find("{0}"); at != std::string::npos)
            need.replace(at, 3, std::to_string(Percent(Threshold(selectDiseaseID))));
        ViewKit::SetText(root, "Detail/Content/Need", need);
    }
    if (!open) {
        ViewKit::SetKey(root, "Detail/Content/Tips/Text", learned ? kLearnedKey : kLockedKey);
        ViewKit::Show(root, "Detail/Content/Tips/Tick", learned);
        ViewKit::Show(root, "Detail/Content/Tips/Lock", !learned);
        return;
    }
    const int price = disease->unlockGold;
    ViewKit::SetText(button, "Price/Cost", std::to_string(price));
    // Having exactly the price is enough. When the coins fall short the button stays visible with
    // its price, but is masked and takes no presses.
    const bool canPay = PlayerDataManager::GetCoin() >= price;
    ViewKit::SetPressable(button, canPay);
    ViewKit::SetLook(button, canPay ? UIButton::State::Normal : UIButton::State::Disabled);
    ViewKit::Show(button, "Mask", !canPay);
}

// Follows the department's own disease order and takes the first one that got a button, passing
// over those UpdateInfo skipped. Iterating diseaseBtns would give the lowest id instead.
void DiseaseViewScript::SelectFirstDisease() {
    const DataLayoutBuild* row = GameDataManager::build.find(selectBuildID);
    selectDiseaseID = 0;
    if (row) {
        for (int d : row->unlockDisease) {
            if (diseaseBtns.count(d)) {
                selectDiseaseID = d;
                break;
            }
        }
    }
    if (selectDiseaseID == 0) {
        // Even with nothing to select the details are refreshed, so the previous department's
        // disease does not stay on show.
        UpdateDiseaseInfo();
        return;
    }
    OnDiseaseBtnClick(selectDiseaseID);
}

// Only ids in buildBtns are accepted, which means built departments. selectBuildID must change
// first, since UpdateInfo and every threshold lookup below read it.
void DiseaseViewScript::OnBuildBtnClick(int buildID) {
    if (!buildBtns.count(buildID)) return;
    selectBuildID = buildID;
    UpdateInfo();
    SelectFirstDisease();
    // the first disease's dot counts as seen once its department is opened
    if (auto it = diseaseBtns.find(selectDiseaseID); it != diseaseBtns.end())
        if (UIButton* b = it->second.get())
            if (auto* dot = b->gameObject()->GetComponent<RedPointComp>()) dot->ToFinish();
    SwitchButton();
}

// The chosen department is framed and takes no presses, and the others become pressable again, so
// selecting it twice cannot rebuild its list for nothing.
void DiseaseViewScript::SwitchButton() {
    for (const auto& [id, btn] : buildBtns) {
        UIButton* b = btn.get();
        if (!b) continue;
        const bool chosen = id == selectBuildID;
        ViewKit::SetPressable(b->gameObject(), !chosen);
        ViewKit::Show(b->gameObject(), "Select", chosen);
    }
}

// Updates the frame on every disease item, so exactly the chosen one is marked, before the details
// are redrawn.
void DiseaseViewScript::OnDiseaseBtnClick(int diseaseID) {
    if (!diseaseBtns.count(diseaseID)) return;
    selectDiseaseID = diseaseID;
    for (const auto& [id, btn] : diseaseBtns)
        if (UIButton* b = btn.get()) ViewKit::Show(b->gameObject(), "Select", id == diseaseID);
    UpdateDiseaseInfo();
}

// Repeats the checks behind the button instead of relying on its look, because coins or completion
// may have changed since it was drawn. Too few coins is the one refusal that tells the player why;
// the others return silently.
void DiseaseViewScript::LearningDisease() {
    const DataLayoutDiseases* disease = GameDataManager::diseases.find(selectDiseaseID);
    if (!disease || IsLearned(selectDiseaseID)) return;
    if (BuildManager::CalFinishProgress(selectBuildID) < Threshold(selectDiseaseID)) return;
    if (PlayerDataManager::GetCoin() < disease->unlockGold) {
        UIManager::AddView("TipsView", {Util::GetLocalString(kNoCoinKey)});
        return;
    }
    // The disease is added before the coins are taken because the coin change is what saves. In
    // the reverse order the save would be written without the new disease.
    PlayerDataManager::AddDisease(selectDiseaseID);
    PlayerDataManager::AddCoin(-disease->unlockGold);  // also saves the new disease
    const int keep = selectDiseaseID;
    // researched: nothing waits behind its dot any more (the checks only light dots)
    if (RedTreeManager::instance) RedTreeManager::instance->UpdateNode(DiseaseRedNode(keep), 0);
    // Must come after AddDisease, as the Learned mark on each new item is read from the player's
    // data.
    UpdateInfo();
    // the items are made again: the researched one keeps its frame
    selectDiseaseID = keep;
    if (auto it = diseaseBtns.find(keep); it != diseaseBtns.end())
        if (UIButton* b = it->second.get()) ViewKit::Show(b->gameObject(), "Select", true);
    UpdateDiseaseInfo();
}

}  // namespace game
