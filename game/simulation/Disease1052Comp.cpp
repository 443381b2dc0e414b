// The effect of disease 1052 over the patient's head.
#include "game/simulation/Disease1052Comp.h"

namespace game {

void Disease1052Comp::Start() { FX = MakeTopEffect(kEffect, FXPoint); }

void Disease1052Comp::OnDiseaseDestroyed() { DestroyEffect(FX); }

}  // namespace game
