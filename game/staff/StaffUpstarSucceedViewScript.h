// The star-up result ("StaffUpstarSucceedView", args = [staff uid]): the
// member's new card and its figures before and after; a press anywhere closes it.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"

namespace game {

class StaffUpstarSucceedViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "StaffUpstarSucceedViewScript";
    static constexpr const char* kViewName = "StaffUpstarSucceedView";

    int staffUID = -1;

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
    void OnDestroy() override;

    // A figure rounded to 4 decimals, without trailing zeros: 1.35, 0.02, 2.
    static std::string Decimal4(double value);

private:
    void Show();
};

}  // namespace game
