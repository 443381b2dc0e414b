// Capsule collider queries.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Turns a local radius, height and axis into a world segment with a radius, and hands that to the
// shape routines for ray and overlap queries. The segment is rebuilt for each query, so transform
// changes need no notice. The setters keep the direction within 0 to 2, which WorldCapsule relies
// on when it indexes vectors with it, and template loading passes through them too.
std::string OwnerName(const Component* c) { return c->gameObject() ? c->gameObject()->name() : std::string("?"); }
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    if (radius < 0) {
        Debug::LogWarning("CapsuleCollider on " + OwnerName(this) + ": negative radius, using its absolute value");
        radius = -radius;
    }
    radius_ = radius;
}

void CapsuleCollider::SetHeight(float height) {
    if (height < 0) {
        Debug::LogWarning("CapsuleCollider on " + OwnerName(this) + ": negative height, using its absolute value");
        height = -height;
    }
    height_ = height;
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogWarning("CapsuleCollider on " + OwnerName(this) + ": direction " + std::to_string(direction) +
                          " is not 0, 1 or 2 (X, Y, Z); keeping " + std::to_string(direction_));
        return;
    }
    direction_ = direction;
}

shapes::Capsule CapsuleCollider::WorldCapsule() const {
    Vector3 s = glm::abs(LossyScale());
    const int d = direction_;
    // Modulo picks the two cross axes: direction 1 gives components 2 and 0.
    const float r = radius_ * std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    // The caps come off the half length: height 2 and radius 0.5 at unit scale leave 0.5. A height
    // below twice the radius clamps to 0, which makes the capsule a sphere.
    const float half = std::max(0.f, height_ * s[d] * 0.5f - r);
    Vector3 axis(0.f);
    axis[d] = 1.f;
    axis = WorldRotation() * axis;
    Vector3 c = WorldCenter();
    return {c - axis * half, c + axis * half, r};
}

bool CapsuleCollider::Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit) const {
    float t;
    Vector3 n;
    if (!shapes::RayCapsule(origin, dir, WorldCapsule(), t, n)) return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = n;
    return true;
}

bool CapsuleCollider::Overlaps(const shapes::OrientedBox& box) const {
    return shapes::BoxCapsule(box, WorldCapsule());
}

void CapsuleCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    float v;
    int d;
    if (f.Read("radius", v)) SetRadius(v);
    if (f.Read("height", v)) SetHeight(v);
    if (f.Read("direction", d)) SetDirection(d);
}

}  // namespace engine
