// The effect of disease 1047 over the patient's head.
#include "game/simulation/Disease1047Comp.h"

namespace game {

void Disease1047Comp::Start() { FX = MakeTopEffect(kEffect, FXPoint); }

void Disease1047Comp::OnDiseaseDestroyed() { DestroyEffect(FX); }

}  // namespace game
