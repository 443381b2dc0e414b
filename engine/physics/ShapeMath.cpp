// Ray and overlap tests for boxes, spheres and capsules.
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {
namespace {
// Answers ray, overlap and closest-point questions from the arguments alone, with no shared state.
// Rays, points and segments are turned into a box's own frame, where its faces line up with the
// axes, and results are turned back to world space. Capsules reduce to their segment: a ray tries
// both end spheres and the side between them, while box overlap compares the segment's distance
// with the radius. The ray functions write t and normal only when they return true.
constexpr float kParallel = 1e-9f;
}

Vector3 OrientedBox::Axis(int i) const {
    Vector3 e(0.f);
    e[i] = 1.f;
    return rotation * e;
}

Vector3 OrientedBox::ClosestPoint(Vector3 p) const {
    Vector3 l = ToLocal(p);
    // Needs non-negative half extents, since clamp requires low <= high. A point inside comes back
    // unchanged: with half extents 0.5, local (2, 0.2, -3) becomes (0.5, 0.2, -0.5).
    for (int i = 0; i < 3; ++i) l[i] = std::clamp(l[i], -halfExtents[i], halfExtents[i]);
    return ToWorld(l);
}

bool OrientedBox::Contains(Vector3 p) const {
    Vector3 l = ToLocal(p);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(l[i]) > halfExtents[i]) return false;
    return true;
}

bool RayBox(Vector3 origin, Vector3 dir, const OrientedBox& box, float& t, Vector3& normal) {
    Vector3 o = box.ToLocal(origin);
    // A direction is rotated but not shifted by the centre; its length is kept, so t means the
    // same distance in both frames.
    Vector3 d = glm::conjugate(box.rotation) * dir;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.f;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        // Dividing by a near-zero component would give huge or undefined values. Such a ray never
        // crosses this pair of faces, so it can only hit if it already runs between them.
        if (std::fabs(d[i]) < kParallel) {
            if (o[i] < -h || o[i] > h) return false;
            continue;
        }
        // With h = 1, o = -3 and d = 1 the ray enters at 2 and leaves at 4. Coming from o = 3 with
        // d = -1 gives 4 and 2, hence the swap below.
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        // the face we enter through faces against the ray
        float sign = d[i] > 0 ? -1.f : 1.f;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        // The ray must be between all three pairs of faces at once; entering one pair after
        // leaving another is a miss.
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0.f) return false;  // inside, or behind the origin
    t = tEnter;
    Vector3 n(0.f);
    n[enterAxis] = enterSign;
    normal = box.rotation * n;
    return true;
}

bool RaySphere(Vector3 origin, Vector3 dir, const Sphere& s, float& t, Vector3& normal) {
    Vector3 m = origin - s.center;
    float b = glm::dot(m, dir);
    float c = glm::dot(m, m) - s.radius * s.radius;
    if (c <= 0.f) return false;  // starts inside
    if (b > 0.f) return false;   // points away
    // With a unit dir the quadratic is t² + 2bt + c = 0, and its smaller root is the entry. From 5
    // units away, straight at a sphere of radius 1: b = -5, c = 24, disc = 1, t = 4.
    float disc = b * b - c;
    if (disc < 0.f) return false;
    t = -b - std::sqrt(disc);
    if (t < 0.f) t = 0.f;
    Vector3 p = origin + dir * t;
    // With radius 0 the hit point is the centre itself and gives no direction, so the normal faces
    // back along the ray.
    normal = s.radius > 0 ? (p - s.center) / s.radius : -dir;
    return true;
}

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of almost no length is treated as the point a, avoiding a division by zero.
    if (len2 < 1e-12f) return a;
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * s;
}

bool RayCapsule(Vector3 origin, Vector3 dir, const Capsule& c, float& t, Vector3& normal) {
    Vector3 q = ClosestPointOnSegment(c.a, c.b, origin);
    if (glm::dot(origin - q, origin - q) <= c.radius * c.radius) return false;  // starts inside

    float best = std::numeric_limits<float>::infinity();
    float ts;
    Vector3 ns;
    // Part of each end sphere lies inside the capsule, but a ray from outside crosses the outer
    // surface first, so the smallest t is still right.
    if (RaySphere(origin, dir, {c.a, c.radius}, ts, ns)) best = std::min(best, ts);
    if (RaySphere(origin, dir, {c.b, c.radius}, ts, ns)) best = std::min(best, ts);

    Vector3 ab = c.b - c.a;
    float len = glm::length(ab);
    if (len > 1e-6f) {
        Vector3 u = ab / len;
        Vector3 ao = origin - c.a;
        // Removing the parts along the axis leaves a ray against a circle of the capsule's radius,
        // solved as A t² + B t + C = 0.
        Vector3 dp = dir - u * glm::dot(dir, u);
        Vector3 op = ao - u * glm::dot(ao, u);
        float A = glm::dot(dp, dp);
        // A ray running along the axis leaves A near zero; only the round ends can stop it.
        if (A > kParallel) {
            float B = 2.f * glm::dot(op, dp);
            float C = glm::dot(op, op) - c.radius * c.radius;
            float disc = B * B - 4.f * A * C;
            if (disc >= 0.f) {
                float tc = (-B - std::sqrt(disc)) / (2.f * A);
                float along = glm::dot(ao + dir * tc, u);
                // The quadratic describes an endless cylinder, so hits beyond either end of the
                // segment are dropped and left to the spheres.
                if (tc >= 0.f && along >= 0.f && along <= len) best = std::min(best, tc);
            }
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    Vector3 p = origin + dir * t;
    // The nearest point on the segment gives the right normal for side and ends alike, whichever
    // produced best.
    Vector3 axisPoint = ClosestPointOnSegment(c.a, c.b, p);
    Vector3 n = p - axisPoint;
    float nl = glm::length(n);
    normal = nl > 1e-8f ? n / nl : -dir;
    return true;
}

// One axis on which the projections leave a gap proves the boxes apart; true needs all 15 to fail.
// The comparisons are strict, so touching boxes overlap.
bool BoxBox(const OrientedBox& a, const OrientedBox& b) {
    // Separating axes: 3 face normals of each box and the 9 edge-edge cross
    // products. R expresses b's axes in a's frame; the epsilon keeps nearly
    // parallel edges from producing a bogus zero axis.
    Vector3 A[3] = {a.Axis(0), a.Axis(1), a.Axis(2)};
    Vector3 B[3] = {b.Axis(0), b.Axis(1), b.Axis(2)};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    float R[3][3], AbsR[3][3];
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A[i], B[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    Vector3 d = b.center - a.center;
    float tv[3] = {glm::dot(d, A[0]), glm::dot(d, A[1]), glm::dot(d, A[2])};

    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        // Half the length of b's shadow on a's axis. A box with half extents 0.5 turned 45 degrees
        // about z reaches about 0.707 along x, so against an equal unturned box that axis
        // separates them only beyond about 1.207.
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(tv[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        float rb = eb[j];
        float proj = tv[0] * R[0][j] + tv[1] * R[1][j] + tv[2] * R[2][j];
        if (std::fabs(proj) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // axis A[i] x B[j]
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            // The cross product is not normalised: its length scales proj, ra and rb alike, so the
            // comparison still holds.
            float proj = tv[i2] * R[i1][j] - tv[i1] * R[i2][j];
            if (std::fabs(proj) > ra + rb) return false;
        }
    }
    return true;
}

bool BoxSphere(const OrientedBox& box, const Sphere& s) {
    Vector3 q = box.ClosestPoint(s.center);
    Vector3 d = s.center - q;
    // A centre inside the box gives distance zero and overlaps whatever the radius.
    return glm::dot(d, d) <= s.radius * s.radius;
}

float SegmentBoxDistance(Vector3 a, Vector3 b, const OrientedBox& box) {
    // The distance from a convex set is convex along the segment, so a
    // golden-section search over the segment parameter finds the minimum.
    Vector3 la = box.ToLocal(a), lb = box.ToLocal(b);
    auto dist = [&](float s) {
        Vector3 p = la + (lb - la) * s;
        Vector3 c = glm::clamp(p, -box.halfExtents, box.halfExtents);
        return glm::length(p - c);
    };
    constexpr float kGolden = 0.6180339887f;
    float lo = 0.f, hi = 1.f;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = dist(x1), f2 = dist(x2);
    for (int i = 0; i < 60 && hi - lo > 1e-7f; ++i) {
        // The minimum lies on the side of the smaller sample. The golden ratio lets the other
        // sample be reused, so each round costs one new distance; about 34 rounds shrink the range
        // to 1e-7.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = dist(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = dist(x2);
        }
    }
    // The search only approaches the ends of the segment, so they are measured exactly as well.
    return std::min({dist(0.f), dist(1.f), dist((lo + hi) * 0.5f)});
}

bool BoxCapsule(const OrientedBox& box, const Capsule& c) {
    // The searched distance can come out slightly large; the margin keeps a touching capsule
    // counted as overlapping.
    return SegmentBoxDistance(c.a, c.b, box) <= c.radius + 1e-6f;
}

}  // namespace engine::shapes
