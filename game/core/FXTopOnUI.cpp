// The effect's render queue, kept above the interface's.
#include "game/core/FXTopOnUI.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Material.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace game {

// Takes a material in Awake and writes the configured queue to it on each Update, so a later
// change of renderQueue also takes effect. A mesh renderer wins over a particle system; with
// neither, Update does nothing.
void FXTopOnUI::ReadFields(const engine::FieldReader& fields) { fields.Read("renderQueue", renderQueue); }

void FXTopOnUI::Awake() {
    if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>()) {
        render = r;
        own_ = r->material();
    } else if (auto* ps = gameObject()->GetComponent<engine::ParticleSystem>()) {
        // A system with no material gets a copy of the default one.
        own_ = (ps->material ? ps->material : engine::ParticleSystem::DefaultMaterial())->Clone();
        ps->material = own_;
    }
}

void FXTopOnUI::Update() {
    if (own_) own_->renderQueue = renderQueue;
}

}  // namespace game
