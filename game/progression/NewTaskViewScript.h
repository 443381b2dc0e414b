// The task screen: a full-screen page with a back button and two tabs, the
// daily tasks and the achievements, each opening its list below the bar.
// The 3D hospital is not drawn while it is open.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "game/core/ViewObject.h"

namespace game {

class NewTaskViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "NewTaskViewScript";
    static constexpr const char* kViewName = "NewTaskView";
    static constexpr const char* kDayView = "TaskDayView";
    static constexpr const char* kChengJiuView = "TaskChengJiuView";

    // The list open below the bar ("" before the first tab press).
    std::string SubView;
    // The tabs, daily first.
    std::vector<engine::Ref<engine::GameObject>> menuButtons;
    engine::Ref<engine::UIButton> btnDay, btnChengJiu, btnBack;
    // The hospital's camera, switched off while the screen is open.
    engine::Ref<engine::GameObject> SenceCamera;

    // No args: the daily list. A number 2 (screenshots, checks) opens the achievements instead.
    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void OnTab(engine::GameObject* tab, const std::string& viewName);
    void OnBack();
    void UpdateMenuButtonStyle(engine::GameObject* currBtn);
};

}  // namespace game
