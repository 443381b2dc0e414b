// The flat list of departments by kind (services, clinics, wards, staff
// rooms): a press moves the camera to the department and opens its info.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ViewObject.h"

namespace game {

class BuildViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "BuildViewScript";
    static constexpr const char* kViewName = "BuildView";
    static constexpr const char* kItemPath = "UI/Items/BuildListItem";
    static constexpr float kLookTime = 0.5f;
    static constexpr const char* kTypeSprite = "UI/Sprites/button_blue";
    static constexpr const char* kShownTypeSprite = "UI/Sprites/button_orange";

    // Department type -> department ids of that type, in table order.
    std::map<int, std::vector<int>> buildsByType;
    // The items on show, each with its department id.
    std::map<int, engine::Ref<engine::GameObject>> items;
    int shownType = 0;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void UpdateList(int buildType);
    void OpenItemInfo(int bid);
};

}  // namespace game
