// The details of one staff card: portrait, title, stars and the row's figures.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"

namespace game {

class CardInfoViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "CardInfoViewScript";
    static constexpr const char* kViewName = "CardInfoView";
    static constexpr int kStars = 5;

    int staffID = 0;

    // Argument: the staff table id (int).
    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    // A figure as the card prints it: at most six significant digits, no trailing zeros.
    static std::string Figure(float value);

private:
    void Redraw();
};

}  // namespace game
