// Box collider queries.
#include "engine/physics/BoxCollider.h"

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Answers ray and overlap queries against a world box rebuilt from the transform on each call, so
// moving or rescaling the object needs no update here, while template loading goes through SetSize
// and so gets the same negative-size check.
void BoxCollider::SetSize(Vector3 size) {
    if (size.x < 0 || size.y < 0 || size.z < 0) {
        Debug::LogWarning("BoxCollider on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                          ": negative size, using its absolute value");
        size = glm::abs(size);
    }
    size_ = size;
}

shapes::OrientedBox BoxCollider::WorldBox() const {
    // The absolute value keeps the half extents non-negative under a mirrored scale: size 2 at
    // scale -3 gives 3.
    return {WorldCenter(), WorldRotation(), glm::abs(size_ * LossyScale()) * 0.5f};
}

bool BoxCollider::Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit) const {
    float t;
    Vector3 n;
    if (!shapes::RayBox(origin, dir, WorldBox(), t, n)) return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = n;
    return true;
}

bool BoxCollider::Overlaps(const shapes::OrientedBox& box) const { return shapes::BoxBox(box, WorldBox()); }

void BoxCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    Vector3 s;
    if (f.Read("size", s)) SetSize(s);
}

}  // namespace engine
