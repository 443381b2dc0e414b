// The doctor candidates of a post ("StaffListView"): the post's current
// holder first, then every free member of the same kind, in save order.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"

namespace game {

class StaffListViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "StaffListViewScript";
    static constexpr const char* kViewName = "StaffListView";
    static constexpr const char* kGrid = "List/Grid";

    int buildID = -1;
    int buildStaffUID = -1;  // the post's current doctor, -1 when none
    int buildStaffID = 0;
    int staffType = 0;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;
    void UpdateList();
};

}  // namespace game
