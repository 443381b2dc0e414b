// Queries on the built mesh: nearest point, straight walks, paths and random points.
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>

#include "engine/nav/NavRuntime.h"

namespace engine {
namespace {

// Size of the stack buffers for polygons and corners. A route crossing more polygons than this is
// cut off at the far end, so it stops short of the target's polygon and CalculatePath reports it
// as partial.
constexpr int kMaxPathPolys = 512;
// Where path ends and ray starts are looked for around the given points.
const Vector3 kEndReach(2.f, 2.f, 2.f);

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Sums the straight legs between neighbouring corners, so an empty or one-corner path measures 0.
// Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
float NavMeshPath::Length() const {
    float d = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

const NavMeshBuildSettings& NavMesh::buildSettings() { return NavRuntime::Get().settings; }

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& s) {
    auto& rt = NavRuntime::Get();
    rt.settings = s;
    rt.MarkDirty();
}

bool NavMesh::Build() { return NavRuntime::Get().Build(true); }

void NavMesh::MarkDirty() { NavRuntime::Get().MarkDirty(); }

bool NavMesh::isBuilt() { return NavRuntime::Get().EnsureBuilt(); }

int NavMesh::polygonCount() {
    // Runs a pending rebuild first, so the count belongs to the scene as it stands.
    NavRuntime::Get().EnsureBuilt();
    return NavRuntime::Get().polygonCount();
}

void NavMesh::GetBounds(Vector3& min, Vector3& max) {
    NavRuntime::Get().EnsureBuilt();
    min = NavRuntime::Get().boundsMin();
    max = NavRuntime::Get().boundsMax();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
    hit = {};
    auto& rt = NavRuntime::Get();
    if (!rt.EnsureBuilt() || maxDistance <= 0.f) return false;
    dtPolyRef ref;
    Vector3 p;
    if (!rt.FindNearest(source, Vector3(maxDistance), ref, p)) return false;
    float d = glm::distance(source, p);
    // The search reaches maxDistance along each axis, so it can find points farther off than that
    // in a straight line. With maxDistance 1, an offset of (0.8, 0.6, 0.8) is about 1.28 away and
    // is rejected here, leaving `hit` cleared.
    if (d > maxDistance) return false;
    hit.position = p;
    // Up is a fixed value here; it does not follow the slope of the floor.
    hit.normal = Vector3(0, 1, 0);
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit) {
    hit = {};
    auto& rt = NavRuntime::Get();
    dtPolyRef start;
    Vector3 from;
    if (!rt.EnsureBuilt() || !rt.FindNearest(source, kEndReach, start, from)) {
        // A start off the mesh counts as blocked on the spot: distance 0 and a zero normal.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    float t = 0.f, normal[3] = {0, 0, 0};
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    rt.query()->raycast(start, &from.x, &target.x, &rt.filter(), &t, normal, path, &n, kMaxPathPolys);
    // Detour leaves t at FLT_MAX when the ray reaches its end unblocked; otherwise t is the
    // fraction walked. The position reported is then the target as given, not mapped onto the
    // mesh.
    if (t == FLT_MAX) {
        hit.position = target;
        hit.distance = glm::distance(from, target);
        return false;
    }
    Vector3 p = from + (target - from) * t;
    // Detour casts the ray in the horizontal plane, so the interpolated height may be off the
    // floor. The last polygon crossed supplies the real one; if that lookup fails, the
    // interpolated height stays.
    if (n > 0) {
        float h;
        if (dtStatusSucceed(rt.query()->getPolyHeight(path[n - 1], &p.x, &h))) p.y = h;
    }
    hit.position = p;
    hit.normal = V(normal);
    // Measured from the mapped start, which can differ from `source`.
    hit.distance = glm::distance(from, p);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) {
    path = {};
    auto& rt = NavRuntime::Get();
    dtPolyRef startRef, endRef;
    Vector3 from, to;
    if (!rt.EnsureBuilt() || !rt.FindNearest(source, kEndReach, startRef, from) ||
        !rt.FindNearest(target, kEndReach, endRef, to))
        return false;
    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    dtStatus st = rt.query()->findPath(startRef, endRef, &from.x, &to.x, &rt.filter(), polys, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    bool partial = polys[n - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // The search ended in another polygon, so the end moves to that polygon's closest point to the
    // target. Otherwise the last corner would be aimed at a place the path does not reach.
    if (polys[n - 1] != endRef) {
        float c[3];
        if (dtStatusSucceed(rt.query()->closestPointOnPoly(polys[n - 1], &to.x, c, nullptr))) to = V(c);
    }
    float straight[kMaxPathPolys * 3];
    int ns = 0;
    rt.query()->findStraightPath(&from.x, &to.x, polys, n, straight, nullptr, nullptr, &ns, kMaxPathPolys);
    for (int i = 0; i < ns; ++i) path.corners.push_back(V(&straight[i * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return !path.corners.empty();
}

bool NavMesh::FindRandomPoint(Vector3& out) {
    auto& rt = NavRuntime::Get();
    if (!rt.EnsureBuilt()) return false;
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(rt.query()->findRandomPoint(&rt.filter(), &NavRuntime::Random01, &ref, p)) || !ref)
        return false;
    out = V(p);
    return true;
}

bool NavMesh::FindRandomPointAround(Vector3 center, float radius, Vector3& out) {
    auto& rt = NavRuntime::Get();
    dtPolyRef start, ref = 0;
    Vector3 c;
    if (!rt.EnsureBuilt() || !rt.FindNearest(center, kEndReach, start, c)) return false;
    // Detour picks a random polygon touching the circle and a point anywhere
    // in it, so the point can lie well outside: a few tries for one inside,
    // then a straight walk from the centre towards a point of the disc.
    float p[3];
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (dtStatusFailed(rt.query()->findRandomPointAroundCircle(start, &c.x, radius, &rt.filter(),
                                                                   &NavRuntime::Random01, &ref, p)) ||
            !ref)
            return false;
        Vector3 q = V(p);
        // Only the horizontal distance counts, so a height difference on stairs or slopes does not
        // use up the radius.
        if (glm::distance(Vector2(q.x, q.z), Vector2(c.x, c.z)) <= radius) {
            out = q;
            return true;
        }
    }
    // The square root spreads points evenly over the disc's area: a random 0.25 gives half the
    // radius, and that inner disc holds a quarter of the area. Without it, points would crowd the
    // centre.
    float angle = NavRuntime::Random01() * 6.2831853f, r = radius * std::sqrt(NavRuntime::Random01());
    Vector3 goal = c + Vector3(std::cos(angle) * r, 0.f, std::sin(angle) * r);
    dtPolyRef visited[16];
    int nvisited = 0;
    // The walk stays on the mesh and stops or slides at its edges, so the result is connected to
    // the centre even when `goal` lies behind a wall.
    if (dtStatusFailed(rt.query()->moveAlongSurface(start, &c.x, &goal.x, &rt.filter(), p, visited, &nvisited, 16)))
        return false;
    out = V(p);
    // The walk does not settle the height on the surface, so it is taken from the last polygon
    // visited.
    if (nvisited > 0) {
        float h;
        if (dtStatusSucceed(rt.query()->getPolyHeight(visited[nvisited - 1], p, &h))) out.y = h;
    }
    return true;
}

void NavMesh::Step(float dt) { NavRuntime::Get().Step(dt); }

void NavMesh::Clear() { NavRuntime::Get().Clear(); }

int NavMesh::activeAgentCount() { return NavRuntime::Get().agentsInCrowd(); }

int NavMesh::crowdCapacity() { return NavRuntime::Get().capacity(); }

}  // namespace engine
