// A soft dark disc on the ground under an object: the cheap shadow figures,
// beds and plants stand on. It sits at `groundHeight` below the object's
// position (plus `offset`) and fades as the object rises above the ground.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class BlobShadow : public Component {
public:
    BlobShadow();
    ~BlobShadow() override;
    static const std::vector<BlobShadow*>& all();

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }

    float radius = 0.45f;        // world units at scale 1 (grows with the object's X/Z scale)
    float opacity = 0.45f;       // darkness at the centre, 0..1
    float groundHeight = 0.f;    // world Y of the floor it lies on
    float fadeHeight = 3.f;      // gone when the object is this far above the floor
    Vector3 offset{0.f};         // from the object's position, world units

    // Centre on the ground, radius and opacity after height fading; false when nothing shows.
    bool Evaluate(Vector3& centre, float& worldRadius, float& alpha) const;

    // Template fields: the names above and "enabled".
    void ReadFields(const FieldReader& fields) override;

private:
    bool enabled_ = true;
};

}  // namespace engine
