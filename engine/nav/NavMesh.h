// The navigation mesh of the loaded scenes: built with Recast from the floors
// marked NavMeshSurface minus the NavMeshObstacle boxes, when a scene finishes
// loading, on Build(), or at the next navigation step after the marked
// objects change. Queries answer on that mesh; agents walk on it.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float Length() const;
};

class NavMesh {
public:
    // Settings for the next build (a change marks the mesh for rebuilding).
    static const NavMeshBuildSettings& buildSettings();
    static void SetBuildSettings(const NavMeshBuildSettings& settings);

    // Rebuilds now from the marked objects of the loaded scenes; false (and a
    // log line) when nothing walkable is found. Agents keep their place and
    // destination across a rebuild.
    static bool Build();
    // Rebuilds at the next navigation step (or the next query, if sooner).
    static void MarkDirty();
    // Whether there is a mesh for the scene as it stands (builds a pending one).
    static bool isBuilt();
    static int polygonCount();
    // World bounds of the built mesh (zero when none).
    static void GetBounds(Vector3& min, Vector3& max);

    // Nearest point on the mesh within maxDistance (horizontally and vertically) of `source`.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
    // Walks a straight line along the mesh surface; true when something
    // (a mesh edge) blocks it, with `hit` at the blocking point.
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit);
    // A path of corners from source to target (both mapped onto the mesh).
    // A target that cannot be reached gives a partial path to the nearest
    // reachable point; false when either end is off the mesh.
    static bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path);
    // Random points on the mesh (seeded engine random), for wandering figures.
    static bool FindRandomPoint(Vector3& out);
    static bool FindRandomPointAround(Vector3 center, float radius, Vector3& out);

    // The navigation phase of the frame loop: moves every agent's transform.
    static void Step(float dt);
    // Drops the mesh and the crowd (a fresh application).
    static void Clear();

    // Agents walking in the crowd now, and how many the crowd has room for
    // (it doubles when full, up to 8,192).
    static int activeAgentCount();
    static int crowdCapacity();
};

}  // namespace engine
