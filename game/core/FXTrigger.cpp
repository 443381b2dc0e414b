// Effects that play while something stands in their box.
#include "game/core/FXTrigger.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

// Tests the box against the physics world on each Update and starts or stops the particle systems
// gathered in Awake to match. ReadFields supplies the layer mask for that test, and Awake leaves
// the systems stopped until the first overlap.
void FXTrigger::ReadFields(const engine::FieldReader& fields) {
    // A number is used as the bits themselves; otherwise names are tried, so layers 8 and 10 give
    // 256 + 1024 = 1280. Names with no layer are skipped.
    if (fields.Read("mask", mask)) return;
    std::vector<std::string> names;
    if (fields.Read("mask", names)) {
        mask = 0;
        for (const std::string& n : names)
            if (int l = engine::LayerMask::NameToLayer(n); l >= 0) mask |= 1 << l;
    }
}

void FXTrigger::Awake() {
    std::vector<engine::ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren(systems, true);
    for (auto* ps : systems) particleSystems.emplace_back(ps);
    box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) {
        engine::Destroy(gameObject());
        return;
    }
    for (auto* ps : systems) ps->Stop();
}

void FXTrigger::Update() {
    engine::BoxCollider* b = box.get();
    if (!b) return;
    // not rotated, and as large on each side as the box is across: a generous trigger
    const engine::Vector3 centre = b->center() + transform()->position();
    bool inside = false;
    for (engine::Collider* c : engine::Physics::OverlapBox(centre, b->size(), engine::Quaternion(1.f, 0.f, 0.f, 0.f), mask))
        if (c != b) inside = true;
    for (const auto& ref : particleSystems) {
        engine::ParticleSystem* ps = ref.get();
        if (!ps) continue;
        // Acting only on a change keeps a running effect from being started again each frame.
        if (inside && !ps->isPlaying()) ps->Play();
        else if (!inside && ps->isPlaying()) ps->Stop();
    }
}

}  // namespace game
