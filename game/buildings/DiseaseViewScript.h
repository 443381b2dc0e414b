// The research page of the management menu ("DiseaseView"): departments that
// have diseases to research (built ones first), the selected department's
// diseases split into researchable and locked, and the coin-paid research.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "game/core/ViewObject.h"

namespace game {

class DiseaseViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "DiseaseViewScript";
    static constexpr const char* kBuildItem = "UI/Items/DiseaseBuildItem";
    static constexpr const char* kDiseaseItem = "UI/Items/DiseaseItem";
    // Shown on a department that is unlocked but not built yet (a locked one shows its unlock condition).
    static constexpr const char* kNotBuiltKey = "1660|尚未建造";
    static constexpr const char* kLearnedKey = "1494|已研究";
    static constexpr const char* kLockedKey = "1500|未解锁";
    static constexpr const char* kNoCoinKey = "1541|金币不足！";
    static constexpr const char* kProgressKey = "1615|完成度";
    // Under a locked disease: the completion its department needs ({0}: percent).
    static constexpr const char* kNeedKey = "1661|完成度达到{0}%后可研究";
    // Gaps in UI units between the researchable grid, the locked-list sign and the locked grid.
    static constexpr float kSignGap = 12.f;
    static constexpr float kSignHeight = 36.f;

    // Every listed department's item, by department id.
    std::map<int, engine::Ref<engine::GameObject>> buildItems;
    // The buttons of built departments, by department id: only these select.
    std::map<int, engine::Ref<engine::UIButton>> buildBtns;
    // The selected department's disease items, by disease id.
    std::map<int, engine::Ref<engine::GameObject>> canLearnItems;
    std::map<int, engine::Ref<engine::GameObject>> lockItems;
    std::map<int, engine::Ref<engine::UIButton>> diseaseBtns;
    // 0: nothing selected.
    int selectBuildID = 0;
    int selectDiseaseID = 0;

    engine::Ref<engine::UIGrid> buildGrid;
    engine::Ref<engine::UIGrid> learnGrid;
    engine::Ref<engine::UIGrid> lockGrid;
    engine::Ref<engine::UIButton> btnLearning;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    // The department list: built departments in table order, then the others
    // (shown locked, taking no presses); departments with nothing to research are left out.
    void UpdateBuildList();
    // The selected department's header and its disease items.
    void UpdateInfo();
    // The selected disease's picture, texts, and the research button or the tips box.
    void UpdateDiseaseInfo();
    void OnBuildBtnClick(int buildID);
    void OnDiseaseBtnClick(int diseaseID);
    void LearningDisease();

    // Red-dot node names the department and disease items carry.
    static std::string BuildRedNode(int buildID) { return "Disease.Build." + std::to_string(buildID); }
    static std::string DiseaseRedNode(int diseaseID) { return "Disease." + std::to_string(diseaseID); }

private:
    // The threshold of `diseaseID` in the selected department; out of reach when it is not listed there.
    float Threshold(int diseaseID) const;
    void SwitchButton();
    // "完成度 35%" on every built department's item: research opens with completion.
    void DrawProgress();
    static int Percent(float fraction);
    void SelectFirstDisease();
    // Places the locked-list sign and grid under the researchable rows.
    void LayoutDiseaseLists();
};

}  // namespace game
