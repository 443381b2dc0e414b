// The effect of disease 1004 over the patient's head.
#include "game/simulation/Disease1004Comp.h"

namespace game {

void Disease1004Comp::Start() { FX = MakeTopEffect(kEffect, FXPoint); }

void Disease1004Comp::OnDiseaseDestroyed() { DestroyEffect(FX); }

}  // namespace game
