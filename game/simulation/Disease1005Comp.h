// Disease 1005, big head: the patient's head is drawn one and a half times
// its size until the patient is cured.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/simulation/DiseaseComp.h"

namespace game {

class Disease1005Comp : public DiseaseComp {
public:
    static constexpr const char* kClassName = "Disease1005Comp";
    static constexpr float kHeadScale = 1.5f;

    // The node that carries the head ("head"); our figures are node trees,
    // so the head node is the bone that the skinned mesh would have had.
    engine::Ref<engine::Transform> headBone;

    void Start() override;
    // After the animation step, so a pose that rewrites the head cannot undo it.
    void LateUpdate() override;

protected:
    void OnDiseaseDestroyed() override;

private:
    // The head's own scale: the head grows relative to it and gets it back
    // when cured (nothing else would ever shrink it again).
    engine::Vector3 headScale_{1.f};
};

}  // namespace game
