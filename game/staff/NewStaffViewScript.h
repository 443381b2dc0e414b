// The Staff page of the management menu ("NewStaffView"): the areas with
// posts, the doctor post of each built department of the selected area, and
// the button that replaces the selected post's doctor.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "game/core/ViewObject.h"

namespace game {

class NewStaffViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "NewStaffViewScript";
    static constexpr const char* kViewName = "NewStaffView";
    static constexpr const char* kAreaItem = "UI/Items/StaffAreaItem";
    // An area has at most six departments with posts.
    static constexpr int kSlotCount = 6;

    // One item per listed area and its button (areas with built departments only), by area id.
    std::map<int, engine::Ref<engine::GameObject>> areaItems;
    std::map<int, engine::Ref<engine::UIButton>> areaBtns;
    std::array<engine::Ref<engine::GameObject>, kSlotCount> slots;
    // The department each shown doctor slot stands for, by slot index.
    std::map<int, int> slotBuilds;
    int selectAreaID = 0;
    int currSelectBuildID = 0;
    engine::Ref<engine::UIGrid> areaGrid;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void UpdateInfo(int areaID);
    void OnAreaClick(int areaID);
    void OnSlotClick(int index);
    void OnChangeClick();
    void OnStaffChanged(int buildID);

    // The area's built departments in build order (empty without a scene).
    static std::vector<int> BuiltOf(int areaID);

private:
    // Makes or refills an area's item; false when the area has no posts.
    bool FillAreaItem(int areaID);
    void ShowSlotFrames();
};

}  // namespace game
