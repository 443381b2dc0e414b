// Disease 1015, the see-through patient: head and body are drawn with the
// glass material until the patient is cured, then get their own look back.
#pragma once

#include <memory>

#include "engine/resources/Material.h"
#include "game/simulation/DiseaseComp.h"

namespace game {

class Disease1015Comp : public DiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1015Comp";
    static constexpr const char* kGlass = "Mat/boli";

    PartLook headMat;
    PartLook bodyMat;
    std::shared_ptr<engine::Material> YinXingMat;

    void Start() override;

protected:
    void OnDiseaseDestroyed() override;
};

}  // namespace game
