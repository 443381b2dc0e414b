// The glass look of disease 1015.
#include "game/simulation/Disease1015Comp.h"

#include "engine/render/MeshRenderer.h"
#include "game/data/Util.h"

namespace game {

// Start remembers both parts' materials before swapping in one shared glass material, so
// OnDiseaseDestroyed can give them back.
void Disease1015Comp::Start() {
    headMat = RememberLook("head");
    bodyMat = RememberLook("body");
    YinXingMat = Util::LoadRes<engine::Material>(kGlass);
    // Without the glass material the parts keep their own look.
    if (!YinXingMat) return;
    for (PartLook* part : {&headMat, &bodyMat})
        if (engine::MeshRenderer* r = part->renderer.get()) r->SetSharedMaterials({YinXingMat});
}

void Disease1015Comp::OnDiseaseDestroyed() {
    RestoreLook(headMat);
    RestoreLook(bodyMat);
}

}  // namespace game
