// The star-up view ("StaffUpstarView", args = [staff uid (, doctor uid)]):
// exactly the row's `cardNumber` free staff members are used up to move a
// member at the last level of its star to the next star.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"
#include "game/staff/StaffViewTool.h"

namespace game {

class StaffUpstarViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "StaffUpstarViewScript";
    static constexpr const char* kViewName = "StaffUpstarView";
    static constexpr const char* kResultView = "StaffUpstarSucceedView";

    int buildStaffUID = -1;
    int masterUID = -1;
    int buildStaffID = 0;
    StaffViewTool::ButtonList staffButtons;
    StaffViewTool::ButtonList selectButtons;
    int needNum = 0;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void OnClickItem(engine::UIButton* pressed);
    void UpdateNum();
    void Upgrade();

private:
    void ShowInfo();
    void BuildList();
};

}  // namespace game
