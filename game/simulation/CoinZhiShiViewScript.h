// The coin indicator: an arrow on the screen border pointing to a coin pile
// that is off screen; tapping it brings the camera to that pile.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "game/core/ViewObject.h"

namespace game {

class CoinZhiShiViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "CoinZhiShiViewScript";
    static constexpr float kLookTime = 0.5f;

    engine::Ref<engine::GameObject> Arrow;
    engine::Ref<engine::UIButton> BtnArrow;
    // Screen size in pixels, read when the view starts.
    float CameraH = 0.f;
    float CameraW = 0.f;
    float HWScale = 1.f;
    bool isDisplay = false;
    engine::Ref<engine::GameObject> currLockCoin;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return false; }
    void Start() override;
    void Update() override;
    void OnClickArrow();
};

}  // namespace game
