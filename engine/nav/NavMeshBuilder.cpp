// Recast pipeline for the hospital floor: rasterise floor tops, cut obstacle
// footprints, erode by the agent radius, build polygons, pack Detour data.
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>

namespace engine {
namespace {

// Keeps the first Recast error so a failed build can say why.
class BuildContext : public rcContext {
public:
    // Logging has to be switched on in the base class, because Recast hands messages to doLog only
    // then; the timers are not used.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Later errors are dropped, as they tend to follow from the first. A negative length is
        // clamped to 0, since cast to size_t it would ask for a huge string.
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, (size_t)std::max(0, len));
    }
};

// These deleters tie each Recast object to its own free function, so the early returns in Build
// release whatever stages were already made.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkFlag = 1;  // every walkable polygon; the default query filter includes it

// Half extents are scaled by the signs in box space before the rotation, so the eight points are
// true world corners. Build uses them for the obstacle's height range and, through HullXZ, its
// footprint.
std::array<Vector3, 8> Corners(const NavBox& b) {
    std::array<Vector3, 8> out;
    int i = 0;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f})
                out[i++] = b.center + b.rotation * (b.halfExtents * Vector3(sx, sy, sz));
    return out;
}

// The face of the box that looks most upward, as four corners in order.
std::array<Vector3, 4> TopFace(const NavBox& b) {
    const Vector3 axes[3] = {b.rotation * Vector3(1, 0, 0), b.rotation * Vector3(0, 1, 0),
                             b.rotation * Vector3(0, 0, 1)};
    // Starting from the local y axis with a small tolerance makes y win a tie, so a box tilted by
    // exactly 45 degrees does not flip between two faces through rounding.
    int best = 1;
    for (int a = 0; a < 3; ++a)
        if (std::fabs(axes[a].y) > std::fabs(axes[best].y) + 1e-6f) best = a;
    // A box turned upside down has its y axis pointing down; the sign then picks the opposite
    // face, so the result is still the upper one.
    float sign = axes[best].y >= 0 ? 1.f : -1.f;
    Vector3 n = axes[best] * (b.halfExtents[best] * sign);
    // The other two axes are taken in cyclic order, so u x v points along axes[best]. With a
    // negative sign that is downwards, which is why Build takes the absolute value of the normal's
    // y.
    Vector3 u = axes[(best + 1) % 3] * b.halfExtents[(best + 1) % 3];
    Vector3 v = axes[(best + 2) % 3] * b.halfExtents[(best + 2) % 3];
    Vector3 c = b.center + n;
    // The corners run round the edge of the face, so 0-1-2 and 0-2-3 split it into two triangles
    // without overlap.
    return {c - u - v, c + u - v, c + u + v, c - u + v};
}

// Convex hull of points on the XZ plane (monotone chain).
std::vector<Vector2> HullXZ(const std::array<Vector3, 8>& pts) {
    // From here on, the y of each Vector2 holds world z.
    std::vector<Vector2> p;
    for (auto& v : pts) p.emplace_back(v.x, v.z);
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left, zero when they lie on one line.
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vector2> h(p.size() * 2);
    size_t k = 0;
    // Builds one chain in ascending order. Points that do not turn left are popped, which also
    // removes duplicates: an upright box has only four distinct XZ points among its eight corners.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 1e-9f) --k;
        h[k++] = p[i];
    }
    // The way back makes the other chain. The limit t stops it from popping points of the first
    // one.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 1e-9f) --k;
        h[k++] = p[i - 1];
    }
    // The second chain ends on the starting point again, so that repeat is cut off. A box without
    // footprint area leaves fewer than three points, which Build skips.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// Whole cells for a length; the small tolerance keeps 0.3 / 0.15 at 2, not 3.
int Cells(float length, float cell, bool roundUp) {
    float c = length / cell;
    return roundUp ? (int)std::ceil(c - 1e-3f) : (int)std::floor(c + 1e-3f);
}

}  // namespace

// The bytes come from Detour's allocator in dtCreateNavMeshData, so they must go back through
// dtFree, not delete.
void NavMeshData::Free::operator()(unsigned char* p) const { dtFree(p); }

NavMeshData NavMeshBuilder::Build(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                                  const NavMeshBuildSettings& s) {
    NavMeshData out;
    if (floors.empty()) {
        out.error = "no walkable floor";
        return out;
    }
    BuildContext ctx;

    // Floor tops as triangles.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // The smallest upward part of a unit normal that still counts as walkable: 45 degrees gives
    // about 0.707.
    const float minUp = std::cos(s.agentMaxSlope * math::Deg2Rad);
    Vector3 bmin(1e30f), bmax(-1e30f);
    float topY = -1e30f;
    for (auto& f : floors) {
        auto q = TopFace(f);
        // Index of this floor's first vertex, as verts holds three floats each: the second floor
        // starts at 4.
        int base = (int)(verts.size() / 3);
        for (auto& v : q) {
            verts.insert(verts.end(), {v.x, v.y, v.z});
            bmin = glm::min(bmin, v);
            bmax = glm::max(bmax, v);
        }
        Vector3 n = glm::cross(q[1] - q[0], q[2] - q[0]);
        float len = glm::length(n);
        // Tops that are too steep or have no area are still rasterised, but as unwalkable surface.
        // The length test also prevents a division by zero.
        unsigned char area = (len > 1e-8f && std::fabs(n.y) / len >= minUp) ? RC_WALKABLE_AREA : RC_NULL_AREA;
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        areas.insert(areas.end(), {area, area});
        topY = std::max(topY, std::max({q[0].y, q[1].y, q[2].y, q[3].y}));
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes in cells are rounded against the agent: the height and radius it needs go up, the step
    // it can climb goes down. With 0.1 m cells, 1.85 m becomes 19 and a 0.35 m climb becomes 3.
    // Recast needs at least 3 cells of height.
    cfg.walkableHeight = std::max(3, Cells(s.agentHeight, s.cellHeight, true));
    cfg.walkableClimb = Cells(s.agentMaxClimb, s.cellHeight, false);
    cfg.walkableRadius = Cells(s.agentRadius, s.cellSize, true);
    cfg.maxEdgeLen = s.maxEdgeLength > 0 ? (int)(s.maxEdgeLength / s.cellSize) : 0;
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Areas are counted in grid cells: 0.5 m^2 at 0.15 m is 0.5 / 0.0225, or 22 cells.
    cfg.minRegionArea = (int)(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = (int)(s.mergeRegionArea / (s.cellSize * s.cellSize));
    // Detour polygons hold at most 6 vertices, and packing refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance < s.cellSize ? 0.f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    // Heights are whole cells above bmin. Placing bmin just under a whole
    // number of cells below the highest floor top keeps that floor's surface
    // (where agents stand) within a millimetre of its real height.
    const float margin = s.cellSize * 2;
    // Reaches at least a metre below the lowest top. With all floors at y = 0 and 0.1 m cells,
    // depth is 1 and k is 10, so bmin is -0.999; the top rounds up to 10 cells and comes out at
    // 0.001.
    float depth = std::max(1.f, topY - bmin.y + 1.f);
    int k = (int)std::ceil(depth / s.cellHeight);
    cfg.bmin[0] = bmin.x - margin;
    cfg.bmin[1] = topY - (float)k * s.cellHeight + 0.01f * s.cellHeight;
    cfg.bmin[2] = bmin.z - margin;
    cfg.bmax[0] = bmax.x + margin;
    cfg.bmax[1] = bmax.y + s.agentHeight + 2 * s.cellHeight;
    cfg.bmax[2] = bmax.z + margin;
    // The grid size follows from the bounds, so it must be computed after the margin is added.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "out of memory for the height field (" + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells)";
        return out;
    }
    // The climb is also the merge threshold: where spans overlap and their tops differ by no more
    // than this, the walkable mark wins.
    if (!rcRasterizeTriangles(&ctx, verts.data(), (int)(verts.size() / 3), tris.data(), areas.data(),
                              (int)(tris.size() / 3), *hf, cfg.walkableClimb)) {
        out.error = "rasterising the floors failed: " + ctx.firstError;
        return out;
    }
    // This filter can turn low unwalkable spans walkable, so the headroom filter runs after it and
    // can still reject them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        out.error = "compacting the height field failed: " + ctx.firstError;
        return out;
    }
    // The later stages read only the compact field, so the larger one is freed early.
    hf.reset();

    // Obstacles block where they overlap the space a standing figure needs:
    // from the floor up to agentHeight. Cut before erosion so the agent
    // radius is kept from furniture as well as from floor edges.
    for (auto& o : obstacles) {
        auto c = Corners(o);
        float lo = 1e30f, hi = -1e30f;
        for (auto& v : c) {
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
        auto hull = HullXZ(c);
        if (hull.size() < 3) continue;
        std::vector<float> poly;
        for (auto& p : hull) poly.insert(poly.end(), {p.x, 0.f, p.y});
        // Recast ignores the zero y in poly and uses this height range. Over a floor at 0 with a
        // 1.8 m agent, a box whose underside is at 1.5 starts the range at -0.3 and blocks; one at
        // 2.0 starts it at 0.2 and leaves the floor open.
        rcMarkConvexPolyArea(&ctx, poly.data(), (int)hull.size(), lo - s.agentHeight, hi, RC_NULL_AREA, *chf);
    }

    // The order matters: regions grow from the distance field, which must already see the eroded
    // area. The 0 is the border size, as the whole floor is one tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "building regions failed: " + ctx.firstError;
        return out;
    }
    std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        out.error = "building contours failed: " + ctx.firstError;
        return out;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        out.error = "building polygons failed: " + ctx.firstError;
        return out;
    }
    // Without sampling, Detour fans the polygons itself. (Recast's detail pass
    // is not asked to do that: the packaged build runs away when told to
    // sample at distance 0.)
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh;
    if (cfg.detailSampleDist > 0.f) {
        dmesh.reset(rcAllocPolyMeshDetail());
        if (!dmesh ||
            !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
            out.error = "building the detail mesh failed: " + ctx.firstError;
            return out;
        }
    }
    // Tested before packing, because Detour also fails on an empty mesh but gives no reason.
    if (pmesh->npolys == 0) {
        out.error = "nothing walkable is left once obstacles and the agent radius are taken away";
        return out;
    }
    // Recast leaves the flags at zero, and a Detour filter passes a polygon only if it shares a
    // flag with it, so unflagged polygons cannot be walked.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    if (dmesh) {
        p.detailMeshes = dmesh->meshes;
        p.detailVerts = dmesh->verts;
        p.detailVertsCount = dmesh->nverts;
        p.detailTris = dmesh->tris;
        p.detailTriCount = dmesh->ntris;
    }
    // Detour takes these in metres, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Everything is copied into one block, so the Recast objects may go at return. Packing fails
    // at 65535 vertices or more, hence the count in the message.
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        out.error = "packing the Detour data failed (" + std::to_string(pmesh->nverts) + " vertices)";
        return out;
    }
    // From here the result owns the block and ok() turns true.
    out.bytes.reset(data);
    out.size = size;
    out.polygonCount = pmesh->npolys;
    out.vertexCount = pmesh->nverts;
    return out;
}

}  // namespace engine
