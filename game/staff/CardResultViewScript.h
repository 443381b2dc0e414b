// The cards of a draw, face down until the player turns them together;
// a card opens its staff member's details.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/core/ViewObject.h"

namespace game {

class CardResultViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "CardResultViewScript";
    static constexpr const char* kViewName = "CardResultView";
    static constexpr const char* kItemPath = "UI/Items/CardResultItem";
    static constexpr const char* kFrameEffect = "FX/D2/fx_ui_biankuang";
    static constexpr const char* kTurnSound = "effect_card";
    // A half turn, edge-on and back, then the wait before the frames of the good cards.
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kRevealWait = 0.6f;
    // Staff rows whose level part (id mod 1000) is at least this get the frame.
    static constexpr int kFrameLevel = 10;

    // Staff table ids, one per card, in the order drawn.
    std::vector<int> cards;
    std::vector<engine::Ref<engine::GameObject>> cardItems;
    bool turned = false;

    // Arguments: the drawn staff ids (std::vector<int>), or one staff id (int).
    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    engine::Routine FanPai();

private:
    void Redraw();
};

}  // namespace game
