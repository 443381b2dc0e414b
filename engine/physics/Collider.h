// Base of the collision shapes. A collider takes its layer, activity and
// world pose (position, rotation, lossy scale) from its GameObject and is
// listed with the physics service from OnAttached until it is destroyed.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct RaycastHit;
class Rigidbody;
namespace shapes {
struct OrientedBox;
}

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape shape() const { return shape_; }

    // Disabled colliders are skipped by every query and by rigidbody contacts.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Triggers answer queries but never push rigidbodies.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // Offset of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }

    // Enabled, on an active object, and not in a scene still being loaded.
    bool IsQueryable() const;
    // The rigidbody on this object or the nearest ancestor; null for static colliders.
    Rigidbody* attachedRigidbody() const;

    // `dir` is unit length; fills hit.point, hit.normal and hit.distance.
    virtual bool Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit) const = 0;
    virtual bool Overlaps(const shapes::OrientedBox& box) const = 0;

    // Template fields: "center", "isTrigger", "enabled".
    void ReadFields(const FieldReader& fields) override;
    void OnAttached() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    Vector3 WorldCenter() const;
    Vector3 LossyScale() const;
    Quaternion WorldRotation() const;

private:
    friend class Physics;
    ColliderShape shape_;
    Vector3 center_{0.f};
    bool enabled_ = true;
    bool isTrigger_ = false;
    int registryIndex_ = -1;
};

}  // namespace engine
