// The effect of disease 1010 over the patient's head.
#include "game/simulation/Disease1010Comp.h"

namespace game {

void Disease1010Comp::Start() { FX = MakeTopEffect(kEffect, FXPoint); }

void Disease1010Comp::OnDiseaseDestroyed() { DestroyEffect(FX); }

}  // namespace game
