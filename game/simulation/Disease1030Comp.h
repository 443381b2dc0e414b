// Disease 1030, glass bones: looks like any patient; the class exists because
// the diseases table names it.
#pragma once

#include "game/simulation/DiseaseComp.h"

namespace game {

class Disease1030Comp : public DiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1030Comp";
};

}  // namespace game
