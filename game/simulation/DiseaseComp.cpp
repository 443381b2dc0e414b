// Disease step bookkeeping and the shared helpers of the per-disease looks.
#include "game/simulation/DiseaseComp.h"

#include "engine/render/MeshRenderer.h"
#include "game/simulation/SceneTool.h"
#include "game/simulation/SimulationLinks.h"

namespace game {

void DiseaseComp::InitComp(int did) {
    diseaseID = did;
    currPathIndex = 0;
    // A second InitComp re-sets the disease but must not count the patient twice.
    if (!counted_) SimulationLinks::AddPatientCount(1);
    counted_ = true;
}

void DiseaseComp::OnDestroy() {
    // Only a patient that was counted in is counted out, so a component that
    // was attached but never initialised cannot push the count below the truth.
    if (counted_) SimulationLinks::AddPatientCount(-1);
    counted_ = false;
    OnDiseaseDestroyed();
}

engine::Transform* DiseaseComp::PatientNode(std::string_view name) const {
    return SceneTool::FindNode(gameObject(), name);
}

engine::Ref<engine::GameObject> DiseaseComp::MakeTopEffect(std::string_view fxPath,
                                                          engine::Ref<engine::Transform>& point) {
    engine::Transform* top = PatientNode("FXPointTop");
    point = top;
    if (!top) return nullptr;
    return SceneTool::MakeEffect(fxPath, top);
}

void DiseaseComp::DestroyEffect(engine::Ref<engine::GameObject>& fx) {
    SceneTool::DestroyIfAlive(fx.get());
    fx.reset();
}

DiseaseComp::PartLook DiseaseComp::RememberLook(std::string_view name) const {
    PartLook look;
    if (engine::MeshRenderer* r = SceneTool::RendererOf(PatientNode(name))) {
        look.renderer = r;
        look.materials = r->sharedMaterials();
    }
    return look;
}

void DiseaseComp::RestoreLook(const PartLook& look) {
    if (engine::MeshRenderer* r = look.renderer.get()) r->SetSharedMaterials(look.materials);
}

}  // namespace game
