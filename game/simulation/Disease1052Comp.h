// Disease 1052, beer bubbles: bubbles rising over the patient's head.
#pragma once

#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1052Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1052Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_pijiu";

    Disease1052Comp() : HeadEffectDiseaseComp(kEffect) {}
};

}  // namespace game
