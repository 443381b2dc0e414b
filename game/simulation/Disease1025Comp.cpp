// The effect of disease 1025 over the patient's head.
#include "game/simulation/Disease1025Comp.h"

namespace game {

void Disease1025Comp::Start() { FX = MakeTopEffect(kEffect, FXPoint); }

void Disease1025Comp::OnDiseaseDestroyed() { DestroyEffect(FX); }

}  // namespace game
