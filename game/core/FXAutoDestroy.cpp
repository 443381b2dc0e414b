// Self-removing effects.
#include "game/core/FXAutoDestroy.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIParticleSystem.h"

namespace game {

// Collects the particle systems of the object and its children once, in Awake, then polls them on
// each Update and destroys the whole object when none is still running. Systems added later are
// not watched.
void FXAutoDestroy::Awake() {
    std::vector<engine::ParticleSystem*> scene;
    gameObject()->GetComponentsInChildren(scene, true);
    for (auto* ps : scene) particleSystems.emplace_back(ps);
    std::vector<engine::UIParticleSystem*> ui;
    gameObject()->GetComponentsInChildren(ui, true);
    for (auto* ps : ui) uiParticleSystems.emplace_back(ps);
}

bool FXAutoDestroy::AllStopped() const {
    // A reference that no longer resolves is skipped, so a system destroyed early cannot keep the
    // effect alive.
    for (const auto& ref : particleSystems)
        if (const engine::ParticleSystem* ps = ref.get(); ps && !ps->isStopped()) return false;
    for (const auto& ref : uiParticleSystems)
        if (const engine::UIParticleSystem* ps = ref.get(); ps && !ps->isStopped()) return false;
    return true;
}

void FXAutoDestroy::Update() {
    if (AllStopped() && !gameObject()->IsDestroying()) engine::Destroy(gameObject());
}

}  // namespace game
