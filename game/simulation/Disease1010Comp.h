// Disease 1010, bottomless stomach: a hungry mark over the patient's head.
#pragma once

#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1010Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1010Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_tanchi";

    Disease1010Comp() : HeadEffectDiseaseComp(kEffect) {}
};

}  // namespace game
