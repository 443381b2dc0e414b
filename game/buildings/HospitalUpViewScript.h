// The celebration shown when the hospital level rises ("HospitalUpView"): the
// new hospital name, the level's tips and the departments it unlocks.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/ViewObject.h"

namespace game {

class HospitalUpViewScript : public engine::Behaviour, public ViewObject {
public:
    static constexpr const char* kClassName = "HospitalUpViewScript";
    static constexpr const char* kViewName = "HospitalUpView";
    static constexpr const char* kLevelUpSound = "effect_levelup";
    static constexpr const char* kBuildItem = "UI/Items/UnlockBuildItem";

    void InitView(const ViewArgs& args) override;
    bool CheckJoinViewCount() override { return true; }
};

}  // namespace game
