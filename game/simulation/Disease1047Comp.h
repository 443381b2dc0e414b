// Disease 1047, sleeping bug: a dream cloud over the patient's head.
#pragma once

#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1047Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1047Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_mengyouzheng";

    Disease1047Comp() : HeadEffectDiseaseComp(kEffect) {}
};

}  // namespace game
