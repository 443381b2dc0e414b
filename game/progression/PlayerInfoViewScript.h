// The information bar over the hospital: coins and gems that count up or
// down to their totals, the hospital's name and its reputation progress
// towards the next level, and the "+N" tips beside the counters.
#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/ViewObject.h"
#include "game/ui/UITexture.h"

namespace game {

class PlayerInfoViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "PlayerInfoViewScript";
    static constexpr const char* kCoinIcon = "Icon/Other/icon_coin";
    static constexpr const char* kGemIcon = "Icon/Other/icon_Gem";

    engine::Ref<engine::UILabel> textExp;
    engine::Ref<engine::UILabel> textCoin;
    engine::Ref<engine::UILabel> textGem;
    engine::Ref<engine::UILabel> textHospitalName;
    engine::Ref<UITexture> iconProgress;
    engine::Ref<engine::UIButton> sprZuanShi;
    engine::Ref<engine::Transform> AddTipPos;
    engine::Ref<engine::Transform> AddGemTipPos;
    bool BeginUpdateCoin = false;
    bool BeginUpdateGem = false;
    int32_t beginCoin = 0;
    int32_t beginGem = 0;
    int32_t currCoin = 0;
    int32_t currGem = 0;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return false; }
    void Update() override;
    void OnDestroy() override;

    void UpdateCoinText(int totalCoin, int changeCoin);
    void UpdateZuanShiText(int totalZuanShi, int changeCoin);
    void UpdateExpText(int totalExp, int changeCoin);
    void ChangeLangeage();
    void AddCoinTips(int AddNum);
    void AddGemTips(int AddNum);

    // One frame of a count-up: the next shown value from `shown` towards
    // `target`, for a count-up that began at `begin`; `done` when it arrived.
    // The step is about half a second's share of the change; a step that
    // rounds to nothing (a small decrease) lands on the target at once.
    static int32_t CountStep(int32_t shown, int32_t begin, int32_t target, float deltaTime, bool& done);
};

}  // namespace game
