// On an effect template: the effect removes itself once all its particle
// systems (the scene's and the interface's) have stopped.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
class UIParticleSystem;
}  // namespace engine

namespace game {

class FXAutoDestroy : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "FXAutoDestroy";

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::UIParticleSystem>> uiParticleSystems;

    void Awake() override;
    void Update() override;
    // Whether every system has stopped (true with none).
    bool AllStopped() const;
};

}  // namespace game
