// Disease 1060, weightlessness: a floating mark over the patient's head.
#pragma once

#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1060Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1060Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_zhongli";

    Disease1060Comp() : HeadEffectDiseaseComp(kEffect) {}
};

}  // namespace game
