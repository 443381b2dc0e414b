// Collider registration, activity and template fields.
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Ties a collider to the physics registry and to its GameObject: derived shapes get their world
// pose from the transform on each call, with nothing cached, and the registry's raw pointer is
// dropped here before the object is gone.
Collider::~Collider() { Physics::Unregister(this); }

void Collider::OnAttached() { Physics::Register(this); }

bool Collider::IsQueryable() const {
    const GameObject* go = gameObject();
    if (!enabled_ || !go || !go->activeInHierarchy()) return false;
    // An object without a scene passes this test; a scene hides its colliders just while it is
    // loading.
    return !(go->scene() && go->scene()->isLoading());
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::ReadFields(const FieldReader& f) {
    f.Read("center", center_);
    f.Read("isTrigger", isTrigger_);
    f.Read("enabled", enabled_);
}

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center_); }
Vector3 Collider::LossyScale() const { return transform()->lossyScale(); }
Quaternion Collider::WorldRotation() const { return transform()->rotation(); }

}  // namespace engine
