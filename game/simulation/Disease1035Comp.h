// Disease 1035, daydreaming: swirling thoughts over the patient's head.
#pragma once

#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1035Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1035Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_huanxiangzheng";

    Disease1035Comp() : HeadEffectDiseaseComp(kEffect) {}
};

}  // namespace game
