// An oriented box collider: `size` in the object's local units, scaled by the
// object's lossy scale and turned with its world rotation.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    // The box as it stands in the world now.
    shapes::OrientedBox WorldBox() const;

    bool Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit) const override;
    bool Overlaps(const shapes::OrientedBox& box) const override;
    // Template fields: those of Collider and "size".
    void ReadFields(const FieldReader& fields) override;

private:
    Vector3 size_{1.f};
};

}  // namespace engine
