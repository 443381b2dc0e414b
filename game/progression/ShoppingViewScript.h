// The shop ("ShoppingView"): one card per pack of the shopping table, a
// confirmation in the message box, and the pack's coins and gems added. The
// hospital camera is off while the shop covers the screen.
#pragma once

#include <map>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "game/core/ViewObject.h"

namespace engine {
class Camera;
}

namespace game {

class ShoppingViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "ShoppingViewScript";
    static constexpr const char* kViewName = "ShoppingView";
    static constexpr const char* kCoinIcon = "Icon/Other/icon_coin";
    static constexpr const char* kGemIcon = "Icon/Other/icon_gem";
    static constexpr const char* kOKKey = "1504|确定";
    static constexpr const char* kBoughtKey = "1505|购买成功！";

    engine::Ref<engine::GameObject> resItem;
    engine::Ref<engine::UIGrid> grid;
    // Buy button of each card -> pack id.
    std::map<engine::UIButton*, int> buttons;
    engine::Ref<engine::UIButton> btnBack;
    // The pack being confirmed; -1 when none.
    int currSelectShopID = -1;
    engine::Ref<engine::Camera> SenceCamera;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    // A buy button's click: the confirmation of its pack.
    void OpenByUI();
    // The confirmation's OK: grants pack `shopID` once, if it is still the one being confirmed.
    void Confirm(int shopID);

private:
    void BuildList();
    // Whether the camera was on when the shop hid it (another full-screen view may have hidden it first).
    bool cameraWasOn_ = false;
};

}  // namespace game
