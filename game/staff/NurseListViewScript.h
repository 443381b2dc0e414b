// The nurse candidates of a doctor's slot ("NurseListView"): the slot's nurse
// first when there is one, then every free nurse, in save order.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"

namespace game {

class NurseListViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "NurseListViewScript";
    static constexpr const char* kViewName = "NurseListView";
    static constexpr const char* kGrid = "List/Grid";

    int doctorUID = -1;
    int NurseUID = -1;  // the nurse in the slot being filled, -1 for an empty slot
    int NurseType = 2;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;
    void UpdateList();
};

}  // namespace game
