// The construction page of the management menu: one card per area of the
// hospital, showing the next department to build there with its price (or
// what unlocks it, or that the area is complete), and the build action.
#pragma once

#include <map>
#include <set>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace game {

struct DataLayoutArea;

class NewBuildViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "NewBuildViewScript";
    static constexpr const char* kViewName = "NewBuildView";
    static constexpr const char* kItemPath = "UI/Items/AreaItem";
    static constexpr const char* kBuildEffect = "FX/D3/fx_jianzao_chuizi";
    // Seconds until the scene shows the new department, and the camera's move to it.
    static constexpr float kShowDelay = 2.f;
    static constexpr float kLookTime = 0.5f;
    static constexpr float kEffectLife = 2.25f;
    // Energy a department's first staff start with.
    static constexpr int kNewStaffEnergy = 20;

    // Area id -> its card ("BuildItem" + id), in the order made (the order on screen).
    std::map<int, engine::Ref<engine::GameObject>> areaItems;
    // Areas whose build button is hooked (once per button).
    std::set<int> hookedAreas;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void LateUpdate() override;
    void OnDestroy() override;

    // Departments of the area already built.
    static int BuiltCount(const DataLayoutArea& area);
    // The department a card shows: the next to build, or the last once all are built.
    static int ShownBuild(const DataLayoutArea& area);

    void UpdateAreaItem(const DataLayoutArea& area);
    void OnBuildClick(int areaID);

private:
    void FitList();
    void RedrawAll();
    float fittedWidth_ = 0.f;
};

}  // namespace game
