// On an effect template: its particle systems play only while a collider of
// the `mask` layers is inside its box (a glow under a figure standing there).
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

class FXTrigger : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "FXTrigger";

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    // Layers that set it off (bits 1 << layer), set on the template: a number or a list of layer names.
    int mask = 0;
    engine::Ref<engine::BoxCollider> box;

    void Awake() override;
    void Update() override;
    // "mask"
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace game
