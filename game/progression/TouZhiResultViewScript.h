// The investment's result ("TouZhiResultView"): the amount the caller drew
// after the video's reward, paid when the player confirms. args = [amount].
// A result closed any other way (replaced by the next one, cleared with all
// views) is paid as it goes: every amount is paid exactly once.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/ViewObject.h"

namespace game {

class TouZhiResultViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "TouZhiResultViewScript";
    static constexpr const char* kViewName = "TouZhiResultView";
    static constexpr const char* kCoinBurst = "FX/D2/fx_jinbi_dianji_bao";
    // The burst is made for the 3D units of effects; 100 brings it to UI size.
    static constexpr float kBurstScale = 100.f;

    engine::Ref<engine::UILabel> TextGuideReward;
    engine::Ref<engine::UIButton> BtnOK;
    engine::Ref<engine::UIWidget> BG;
    int Reward = 0;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    void OnGetReward();
    bool paid() const { return paid_; }

private:
    // Adds the amount and raises its tip, once.
    void Pay();
    void Burst();
    bool paid_ = false;
};

}  // namespace game
