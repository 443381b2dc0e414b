// Inside of the navigation module: the Detour mesh, its query object, the
// crowd, and the lists of marked floors, obstacles and agents. NavMesh is the
// public face; components talk to this directly.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavRuntime {
public:
    // Never destroyed: agents that outlive static teardown still find it.
    static NavRuntime& Get();

    NavMeshBuildSettings settings;

    dtNavMesh* mesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    dtCrowd* crowd() const { return crowd_.get(); }
    const dtQueryFilter& filter() const { return filter_; }
    int capacity() const { return capacity_; }
    int polygonCount() const { return polygons_; }
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }

    // Builds when marked dirty; true when a mesh is there afterwards.
    bool EnsureBuilt();
    // `loud`: also say so when there is no floor at all (explicit builds).
    bool Build(bool loud);
    // `loudBuild`: the next build also says so when there is no floor.
    void MarkDirty(bool loudBuild = false) {
        dirty_ = true;
        loudBuild_ = loudBuild_ || loudBuild;
    }
    void Clear();
    void Step(float dt);

    // Nearest polygon and point within the half extents; false when none.
    bool FindNearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& nearest) const;

    // Crowd slots. Grows the crowd (re-seating every member) when full; -1 when impossible.
    int AddToCrowd(Vector3 pos, const dtCrowdAgentParams& params);
    void RemoveFromCrowd(int index);

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);
    int agentsInCrowd() const;
    // Any agent enabled on an active object (whether or not it could join).
    bool HasAgents() const;

    // A warning logged the first time its key comes up (until Clear).
    void WarnOnce(const std::string& key, const std::string& message);
    // "this scene has no walkable floor", once per scene.
    void WarnNoFloor();
    // Name of the active scene, for log lines.
    static std::string SceneName();
    // The engine's seeded random source as Detour wants it.
    static float Random01();

private:
    NavRuntime();
    void RecreateCrowd(int capacity);
    void PrefetchAgents(size_t i) const;
    void DetachCrowdMembers();
    void ReseatCrowdMembers();

    struct MeshFree {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    struct CrowdFree {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    std::unique_ptr<dtNavMesh, MeshFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
    dtQueryFilter filter_;
    int capacity_ = 0;
    int polygons_ = 0;
    Vector3 boundsMin_{0.f}, boundsMax_{0.f};
    bool dirty_ = false;
    bool loudBuild_ = false;
    bool stepping_ = false;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::set<std::string> warned_;
};

}  // namespace engine
