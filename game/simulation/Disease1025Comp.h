// Disease 1025, sleepwalking: a dream cloud over the patient's head.
#pragma once

#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1025Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1025Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_mengyouzheng";

    Disease1025Comp() : HeadEffectDiseaseComp(kEffect) {}
};

}  // namespace game
