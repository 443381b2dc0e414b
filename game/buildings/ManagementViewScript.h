// The management menu: a full-screen hub with a back button and four tabs
// (build, propaganda, staff, diseases), each opening its page below the bar.
// The 3D hospital is not drawn while it is open.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace game {

class ManagementViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "ManagementViewScript";
    static constexpr const char* kViewName = "ManagementView";
    // The page open below the bar ("" before the first tab press).
    std::string SubView;
    // Build, Propaganda, Staff, Disease.
    std::vector<engine::Ref<engine::GameObject>> menuButtons;
    engine::Ref<engine::GameObject> hiddenCamera;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void OnTab(engine::GameObject* tab, const std::string& viewName);
    void OnBack();
    void UpdateMenuButtonStyle(engine::GameObject* currBtn);
};

}  // namespace game
