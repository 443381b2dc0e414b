// World-space shape tests shared by the colliders, the queries and the
// rigidbody contacts: rays, oriented boxes, spheres and capsules.
#pragma once

#include "engine/core/Math.h"

namespace engine::shapes {

struct OrientedBox {
    Vector3 center{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Vector3 halfExtents{0.5f};

    Vector3 Axis(int i) const;
    Vector3 ToLocal(Vector3 p) const { return glm::conjugate(rotation) * (p - center); }
    Vector3 ToWorld(Vector3 p) const { return center + rotation * p; }
    Vector3 ClosestPoint(Vector3 p) const;
    bool Contains(Vector3 p) const;
};

struct Sphere {
    Vector3 center{0.f};
    float radius = 0.5f;
};

// A capsule is the set of points within `radius` of the segment a-b.
struct Capsule {
    Vector3 a{0.f}, b{0.f};
    float radius = 0.5f;
};

// Ray casts: `dir` must be unit length. A ray that starts inside the shape
// does not hit it (clicks from inside a room must reach what is beyond).
bool RayBox(Vector3 origin, Vector3 dir, const OrientedBox& box, float& t, Vector3& normal);
bool RaySphere(Vector3 origin, Vector3 dir, const Sphere& s, float& t, Vector3& normal);
bool RayCapsule(Vector3 origin, Vector3 dir, const Capsule& c, float& t, Vector3& normal);

// Overlaps; touching counts as overlapping.
bool BoxBox(const OrientedBox& a, const OrientedBox& b);
bool BoxSphere(const OrientedBox& box, const Sphere& s);
bool BoxCapsule(const OrientedBox& box, const Capsule& c);

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);
// Smallest distance between the segment a-b and the box (0 when they meet).
float SegmentBoxDistance(Vector3 a, Vector3 b, const OrientedBox& box);

}  // namespace engine::shapes
