// Tabs, back button and the hidden hospital camera of the management menu.
#include "game/buildings/ManagementViewScript.h"

#include <any>
#include <utility>

#include "engine/render/Camera.h"
#include "game/core/UIManager.h"
#include "game/ui/TabBarStyle.h"
#include "game/ui/ViewKit.h"

namespace game {
namespace {

// Runs a full-screen menu whose tabs each open a separate view, with one such page open at a time.
// SubView holds the name of the open page, and OnTab and OnBack use it to remove that page, so it
// must change together with the view. The hospital camera is switched off while the menu lives and
// switched on again in OnDestroy.
struct TabInfo {
    const char* node;
    const char* view;
};
constexpr TabInfo kTabs[] = {{"TabBar/BtnBuild", "NewBuildView"},
                             {"TabBar/BtnPropaganda", "PropagandaView"},
                             {"TabBar/BtnStaff", "NewStaffView"},
                             {"TabBar/BtnDisease", "DiseaseView"}};

}  // namespace

void ManagementViewScript::InitView(const ViewArgs& args) {
    SubView.clear();
    engine::GameObject* root = gameObject();
    menuButtons.clear();
    for (const TabInfo& t : kTabs) {
        engine::GameObject* tab = ViewKit::Node(root, t.node);
        // A tab missing from the layout is left out of menuButtons, and the remaining tabs still
        // work.
        if (!tab) continue;
        menuButtons.emplace_back(tab);
        const std::string view = t.view;
        ViewKit::OnClick(tab, "", [this, tab, view] { OnTab(tab, view); });
    }
    ViewKit::OnClick(root, "BtnBack", [this] { OnBack(); });

    // the build page first; a number 1..4 (screenshots, checks) asks for another tab
    size_t first = 0;
    // The pointer form of any_cast gives null for another type, so a wrong argument falls back to
    // the first tab instead of throwing. With all four tabs present, 3 becomes index 2, the staff
    // page.
    if (!args.empty())
        if (const int* tab = std::any_cast<int>(&args[0]); tab && *tab >= 1 && *tab <= (int)menuButtons.size())
            first = (size_t)(*tab - 1);
    if (first < menuButtons.size())
        if (engine::GameObject* tab = menuButtons[first].get()) OnTab(tab, kTabs[first].view);

    // the hospital is not drawn behind the full-screen menu
    if (engine::Camera* camera = UIManager::GetCamera()) {
        // The object is remembered before it is switched off, so OnDestroy can bring back this
        // very camera.
        hiddenCamera = camera->gameObject();
        camera->gameObject()->SetActive(false);
    }
}

// Restoring the camera here rather than in OnBack covers every way the menu can be closed. The
// reference is empty if there was no camera to hide.
void ManagementViewScript::OnDestroy() {
    if (engine::GameObject* camera = hiddenCamera.get()) camera->SetActive(true);
}

void ManagementViewScript::OnTab(engine::GameObject* tab, const std::string& viewName) {
    UIManager::RemoveView(SubView);
    SubView = viewName;
    UIManager::AddView(SubView);
    UpdateMenuButtonStyle(tab);
}

// The page is a view of its own and would stay open without the menu, so it is removed first.
void ManagementViewScript::OnBack() {
    UIManager::RemoveView(SubView);
    UIManager::RemoveView(kViewName);
}

void ManagementViewScript::UpdateMenuButtonStyle(engine::GameObject* currBtn) {
    TabBarStyle::Apply(menuButtons, currBtn);
}

}  // namespace game
