// The effect of disease 1060 over the patient's head.
#include "game/simulation/Disease1060Comp.h"

namespace game {

void Disease1060Comp::Start() { FX = MakeTopEffect(kEffect, FXPoint); }

void Disease1060Comp::OnDiseaseDestroyed() { DestroyEffect(FX); }

}  // namespace game
