// A disease shown by an effect over the patient's head: the effect is made
// under "FXPointTop" when the patient first updates and goes when the
// patient is cured or leaves.
#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/simulation/DiseaseComp.h"

namespace game {

class HeadEffectDiseaseComp : public DiseaseComp {
public:
    engine::Ref<engine::Transform> FXPoint;
    engine::Ref<engine::GameObject> FX;

    void Start() override { FX = MakeTopEffect(effect_, FXPoint); }

protected:
    explicit HeadEffectDiseaseComp(std::string_view effect) : effect_(effect) {}
    void OnDiseaseDestroyed() override { DestroyEffect(FX); }

private:
    std::string_view effect_;  // a template path, a literal of the disease class
};

}  // namespace game
