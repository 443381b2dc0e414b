// The training candidates ("TrainStaffSelectView"): free staff members; the
// chosen one's experience now and after the training, and sending it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"
#include "game/staff/StaffViewTool.h"

namespace game {

class TrainStaffSelectViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "TrainStaffSelectViewScript";
    static constexpr const char* kViewName = "TrainStaffSelectView";

    StaffViewTool::ButtonList staffButtons;
    int currSelectStaffUID = -1;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void OnClickItem(engine::UIButton* pressed);
    void OnBtnOKClick();

private:
    void BuildList();
    void ShowInfo();
};

}  // namespace game
