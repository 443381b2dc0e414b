// Disease 1050, fading colours: head and body are drawn with a faded copy of
// their own texture and an effect floats over the head until the patient is cured.
#pragma once

#include <memory>

#include "engine/resources/Material.h"
#include "game/simulation/HeadEffectDiseaseComp.h"

namespace game {

class Disease1050Comp : public HeadEffectDiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1050Comp";
    static constexpr const char* kEffect = "FX/D3/fx_disease_tuisezheng";
    static constexpr const char* kFade = "Mat/m_tuise";

    PartLook headMat;
    PartLook bodyMat;
    // Private copies of the fade material, one per part, each with that part's texture.
    std::shared_ptr<engine::Material> TSHeadMat;
    std::shared_ptr<engine::Material> TSBodyMat;

    Disease1050Comp() : HeadEffectDiseaseComp(kEffect) {}

    void Start() override;

protected:
    void OnDiseaseDestroyed() override;
};

}  // namespace game
