// Disease 1004, light-bulb head: a glow over the patient's head.
// The effect is made under "FXPointTop" when the patient first updates and goes when it is cured or leaves.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/simulation/DiseaseComp.h"

namespace game {

class Disease1004Comp : public DiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1004Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_fare";

    engine::Ref<engine::Transform> FXPoint;
    engine::Ref<engine::GameObject> FX;

    void Start() override;

protected:
    void OnDiseaseDestroyed() override;
};

}  // namespace game
