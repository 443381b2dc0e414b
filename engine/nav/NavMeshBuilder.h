// Turns walkable floor boxes and carved obstacle boxes into Detour nav-mesh
// data with Recast. Knows nothing of scenes, so tests and the benchmark can
// feed it boxes directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An oriented box in world space.
struct NavBox {
    Vector3 center{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Vector3 halfExtents{0.5f};
};

// The figure the mesh is built for and the voxel grid. Defaults suit the
// game's figures (about 0.6 m wide, 1.8 m tall) in rooms with 1 m doors.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;    // m, 0.3..0.4: how far the mesh keeps from walls and furniture
    float agentHeight = 1.8f;    // m, 1.6..2.0: obstacles higher than this above the floor do not block
    float agentMaxClimb = 0.3f;  // m, 0.2..0.5: steps that still connect floors
    float agentMaxSlope = 45.f;  // degrees, 30..60
    float cellSize = 0.15f;      // m, 0.1..0.2: smaller hugs furniture closer, costs build time (~1/cs^2)
    float cellHeight = 0.1f;     // m, 0.05..0.2
    float minRegionArea = 0.5f;  // m^2, 0..4: walkable pockets smaller than this are dropped as noise
    float mergeRegionArea = 6.f; // m^2, 2..20: small regions merge into neighbours below this
    float maxEdgeLength = 12.f;  // m, 0 = no limit: long polygon edges are split
    float maxSimplificationError = 1.3f;  // cells, 1.1..1.5: contour deviation
    // 0 = no height detail: polygons keep their corner heights (flat
    // hospital floors, fastest); about 6 cells' worth (0.9 m) for ramps and
    // uneven ground. Values below one cell count as 0.
    float detailSampleDistance = 0.f;
    float detailSampleMaxError = 0.1f;  // m
};

struct NavMeshData {
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> bytes;
    int size = 0;
    int polygonCount = 0;
    int vertexCount = 0;
    std::string error;  // why there is no data; "" on success
    bool ok() const { return bytes != nullptr; }
};

class NavMeshBuilder {
public:
    // Floors give the walkable surface (the upward face of each box);
    // obstacles cut their footprint, grown by the agent radius, out of it.
    static NavMeshData Build(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                             const NavMeshBuildSettings& settings);
};

}  // namespace engine
