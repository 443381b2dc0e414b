// A sphere collider; a non-uniform scale uses its largest component.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

    shapes::Sphere WorldSphere() const;

    bool Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit) const override;
    bool Overlaps(const shapes::OrientedBox& box) const override;
    // Template fields: those of Collider and "radius".
    void ReadFields(const FieldReader& fields) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
