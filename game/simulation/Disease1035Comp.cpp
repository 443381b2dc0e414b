// The effect of disease 1035 over the patient's head.
#include "game/simulation/Disease1035Comp.h"

namespace game {

void Disease1035Comp::Start() { FX = MakeTopEffect(kEffect, FXPoint); }

void Disease1035Comp::OnDiseaseDestroyed() { DestroyEffect(FX); }

}  // namespace game
