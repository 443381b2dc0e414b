// Disease 1004, light-bulb head: a glow over the patient's head.
#pragma once

#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1004Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1004Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_fare";

    Disease1004Comp() : HeadEffectDiseaseComp(kEffect) {}
};

}  // namespace game
