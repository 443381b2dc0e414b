// Tabs, back button and the hidden hospital camera of the task screen.
#include "game/progression/NewTaskViewScript.h"

#include <any>

#include "engine/render/Camera.h"
#include "game/core/UIManager.h"
#include "game/ui/TabBarStyle.h"
#include "game/ui/ViewKit.h"

namespace game {

// Runs a full-screen page whose two tabs each open a separate list view through UIManager, with
// SubView holding the name of the list now open. InitView wires the buttons, opens the starting
// tab and then switches the camera object off. OnTab swaps one list for the other and restyles the
// tabs, while OnBack removes the list and then the page itself. OnDestroy switches the camera on
// again, unless another page of the same name has already taken this one's place.
void NewTaskViewScript::InitView(const ViewArgs& args) {
    SubView.clear();
    engine::GameObject* root = gameObject();
    menuButtons.clear();
    btnDay = ViewKit::Get<engine::UIButton>(root, "TabBar/BtnDay");
    btnChengJiu = ViewKit::Get<engine::UIButton>(root, "TabBar/BtnChengJiu");
    btnBack = ViewKit::Get<engine::UIButton>(root, "BtnBack");
    engine::GameObject* day = btnDay ? btnDay->gameObject() : nullptr;
    engine::GameObject* chengJiu = btnChengJiu ? btnChengJiu->gameObject() : nullptr;
    if (day) {
        menuButtons.emplace_back(day);
        btnDay->onClick.push_back([this, day] { OnTab(day, kDayView); });
    }
    if (chengJiu) {
        menuButtons.emplace_back(chengJiu);
        btnChengJiu->onClick.push_back([this, chengJiu] { OnTab(chengJiu, kChengJiuView); });
    }
    if (btnBack) btnBack->onClick.push_back([this] { OnBack(); });

    // The pointer form of any_cast gives null for an argument that is not an int, so such an
    // argument opens the daily list instead of throwing.
    const int* tab = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
    if (tab && *tab == 2) OnTab(chengJiu, kChengJiuView);
    else OnTab(day, kDayView);

    // the hospital is not drawn behind the full-screen lists
    if (engine::Camera* camera = UIManager::GetCamera()) {
        // Kept so that OnDestroy can switch this same object on again.
        SenceCamera = camera->gameObject();
        camera->gameObject()->SetActive(false);
    }
}

void NewTaskViewScript::OnDestroy() {
    // a task screen opened in this one's place keeps the camera off
    auto open = UIManager::showViews.find(kViewName);
    if (open != UIManager::showViews.end() && open->second.get() && open->second.get() != gameObject()) return;
    if (engine::GameObject* camera = SenceCamera.get()) camera->SetActive(true);
}

void NewTaskViewScript::OnTab(engine::GameObject* tab, const std::string& viewName) {
    UIManager::RemoveView(SubView);
    SubView = viewName;
    UIManager::AddView(SubView);
    UpdateMenuButtonStyle(tab);
}

void NewTaskViewScript::OnBack() {
    UIManager::RemoveView(SubView);
    UIManager::RemoveView(kViewName);
}

void NewTaskViewScript::UpdateMenuButtonStyle(engine::GameObject* currBtn) {
    TabBarStyle::Apply(menuButtons, currBtn);
}

}  // namespace game
