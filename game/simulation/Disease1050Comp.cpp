// The faded look of disease 1050.
#include "game/simulation/Disease1050Comp.h"

#include "engine/render/MeshRenderer.h"
#include "game/data/Util.h"

namespace game {

namespace {

// A copy of the fade material that carries the part's own texture. The fade
// shader reads "_Albedo"; our renderer draws the main texture, so both are set.
std::shared_ptr<engine::Material> FadedCopy(const engine::Material& fade, const DiseaseComp::PartLook& part) {
    std::shared_ptr<engine::Material> copy = fade.Clone();
    std::string texture = part.materials.empty() || !part.materials[0] ? std::string() : part.materials[0]->texture;
    copy->SetTexture("_Albedo", texture);
    if (!texture.empty()) copy->texture = texture;
    return copy;
}

}  // namespace

void Disease1050Comp::Start() {
    HeadEffectDiseaseComp::Start();
    headMat = RememberLook("head");
    bodyMat = RememberLook("body");
    std::shared_ptr<engine::Material> fade = Util::LoadRes<engine::Material>(kFade);
    if (!fade) return;
    TSHeadMat = FadedCopy(*fade, headMat);
    TSBodyMat = FadedCopy(*fade, bodyMat);
    if (engine::MeshRenderer* r = headMat.renderer.get()) r->SetSharedMaterials({TSHeadMat});
    if (engine::MeshRenderer* r = bodyMat.renderer.get()) r->SetSharedMaterials({TSBodyMat});
}

void Disease1050Comp::OnDiseaseDestroyed() {
    RestoreLook(headMat);
    RestoreLook(bodyMat);
    HeadEffectDiseaseComp::OnDiseaseDestroyed();
}

}  // namespace game
