// The department sheet ("BuildInfoView", args = [department id]): the
// department's name and completion, one button per kind of equipment it can
// hold, the selected kind's details, and buying or upgrading that equipment.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "game/core/ViewObject.h"

namespace game {

struct DataLayoutEquipment;

class BuildInfoViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "BuildInfoViewScript";
    static constexpr const char* kViewName = "BuildInfoView";
    static constexpr const char* kItemTemplate = "UI/Items/EquipItem";
    static constexpr const char* kHighlightMaterial = "Mat/DuoDing";
    // The department whose sheet offers the way to the training view.
    static constexpr int kTrainingBuild = 10;
    // Seconds the camera takes to glide to the selected equipment.
    static constexpr float kLookTime = 0.5f;

    int buildID = 0;
    // type -> button item, and button -> type in the order the buttons were made.
    std::map<int, engine::Ref<engine::GameObject>> allItems;
    std::vector<std::pair<engine::Ref<engine::UIButton>, int>> allEquipButtons;
    engine::Ref<engine::UIButton> CurrSelectButton;
    // The owned equipment of the selected type (type * 1000 + level), -1 when not owned,
    // and what the next purchase gives.
    int CurrSelectEquipID = -1;
    int CurrSelectUpEquipID = -1;
    // The preview of a not-yet-owned piece, while one is on show.
    engine::Ref<engine::GameObject> PerEquips;
    // The highlighted owned model's parts and the materials they had before.
    std::vector<engine::Ref<engine::MeshRenderer>> OriginMR;
    std::vector<std::vector<std::shared_ptr<engine::Material>>> OriginMat;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void Update() override;
    void OnDestroy() override;

    void UpdateButtonItem(int type);
    void UpdateItemInfo(int type);
    void OnEquipButtonClick(engine::UIButton* pressed);
    void OnUpgrade();

    static bool IsBuilt(int buildID);
    // The owned level of `type` in the department's save record (0 when not owned).
    static int OwnedLevel(int buildID, int type);
    // The completion as the sheet writes it: 0.5 gives "50%".
    static std::string ProgressText(float progress);

private:
    void ShowBuildTexts();
    void ShowProgress();
    // The texts, picture and price of `type`'s details, and the selection ids.
    void ShowDetails(int type);
    void ShowPrice(int cost);
    void UpdateMask();
    void ChangeLanguage();
    // Undoes the highlight and removes the preview.
    void ClearSceneMarks();
    void Highlight(engine::GameObject* model);
    // Keeps the list's clip region the size of its anchored area (the sheet follows the screen's width).
    void FitList();

    int selectedType_ = -1;
    // The price on show, -1 when the selected type is at its top level.
    int shownCost_ = -1;
    float listWidth_ = -1.f, listHeight_ = -1.f;
};

}  // namespace game
