// The level-up view ("StaffUpgradeView", args = [staff uid (, doctor uid)]):
// free staff members picked as material give their experience to one member
// and leave the hospital.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"
#include "game/staff/StaffViewTool.h"

namespace game {

class StaffUpgradeViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "StaffUpgradeViewScript";
    static constexpr const char* kViewName = "StaffUpgradeView";

    int buildStaffUID = -1;
    int masterUID = -1;
    int buildStaffID = 0;
    StaffViewTool::ButtonList staffButtons;
    StaffViewTool::ButtonList selectButtons;
    int addExp = 0;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void OnClickItem(engine::UIButton* pressed);
    void UpdateInfoExp();
    void Upgrade();

private:
    void ShowInfo();
    void BuildList();
    // Fills the bar to the stored experience and the preview to it plus `addExp`.
    void ShowBars(int exp);
};

}  // namespace game
