// A capsule collider along the object's local X, Y or Z axis (direction
// 0/1/2). `height` includes both caps; the radius scales with the larger of
// the two cross-axis scale components, the height with the axis one.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    shapes::Capsule WorldCapsule() const;

    bool Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit) const override;
    bool Overlaps(const shapes::OrientedBox& box) const override;
    // Template fields: those of Collider and "radius", "height", "direction".
    void ReadFields(const FieldReader& fields) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
