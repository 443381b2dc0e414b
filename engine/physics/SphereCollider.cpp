// Sphere collider queries.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Keeps a local radius, made non-negative here, and builds the world sphere from it for each ray
// or box query, leaving the geometry to the shapes functions.
void SphereCollider::SetRadius(float radius) {
    if (radius < 0) {
        Debug::LogWarning("SphereCollider on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                          ": negative radius, using its absolute value");
        radius = -radius;
    }
    radius_ = radius;
}

shapes::Sphere SphereCollider::WorldSphere() const {
    // Taking absolute values keeps a mirrored object's radius positive: radius 0.5 with scale (1,
    // -3, 2) gives 1.5.
    Vector3 s = glm::abs(LossyScale());
    return {WorldCenter(), radius_ * std::max({s.x, s.y, s.z})};
}

bool SphereCollider::Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit) const {
    float t;
    Vector3 n;
    if (!shapes::RaySphere(origin, dir, WorldSphere(), t, n)) return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = n;
    return true;
}

bool SphereCollider::Overlaps(const shapes::OrientedBox& box) const {
    return shapes::BoxSphere(box, WorldSphere());
}

void SphereCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    float r;
    // Without the field the current radius stays; r is unset then and must not be used.
    if (f.Read("radius", r)) SetRadius(r);
}

}  // namespace engine
