// The navigation service: builds the mesh from the marked objects, keeps the
// crowd (growing it when full) and runs the navigation step.
#include "engine/nav/NavRuntime.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The crowd starts with room for this many members and doubles when full.
// A dtCrowd cannot grow in place, so growing re-seats everyone (a rare
// hitch); the cap keeps a runaway spawner from eating memory.
constexpr int kInitialCapacity = 256;
// Doubling from 256 reaches this in five steps; beyond it AddToCrowd returns -1.
constexpr int kMaxCapacity = 8192;
// Search nodes for path queries (the crowd keeps its own).
constexpr int kQueryNodes = 4096;
// Widest member the crowd plans for (its neighbour grid cell size follows).
constexpr float kCrowdMaxRadius = 0.6f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Allocated once and never deleted, so components destroyed late at shutdown can still deregister.
NavRuntime& NavRuntime::Get() {
    static NavRuntime* rt = new NavRuntime();
    return *rt;
}

NavRuntime::NavRuntime() {
    // Accepts any flag, yet polygons whose flags are 0 still fail, as a filter needs at least one
    // shared bit.
    filter_.setIncludeFlags(0xffff);
    filter_.setExcludeFlags(0);
}

std::string NavRuntime::SceneName() {
    Scene* s = World::Get().activeScene();
    return s ? s->name() : std::string("?");
}

// Keeps the result below 1, the half-open range Detour expects from a random function.
float NavRuntime::Random01() { return std::min(Random::value(), 0.99999f); }

void NavRuntime::WarnOnce(const std::string& key, const std::string& message) {
    // The insert succeeds only for a new key, so each key logs once until Clear empties the set.
    if (warned_.insert(key).second) Debug::LogWarning(message);
}

void NavRuntime::WarnNoFloor() {
    const std::string scene = SceneName();
    WarnOnce("no-floor:" + scene, "navigation: scene '" + scene +
                                      "' has no walkable floor (mark floors with NavMeshSurface); "
                                      "agents there cannot walk");
}

// ---- registries -------------------------------------------------------------

void NavRuntime::AddAgent(NavMeshAgent* a) { agents_.push_back(a); }

void NavRuntime::RemoveAgent(NavMeshAgent* a) { std::erase(agents_, a); }

void NavRuntime::AddSurface(NavMeshSurface* s) { surfaces_.push_back(s); }

void NavRuntime::RemoveSurface(NavMeshSurface* s) {
    std::erase(surfaces_, s);
    dirty_ = true;
}

void NavRuntime::AddObstacle(NavMeshObstacle* o) { obstacles_.push_back(o); }

// The crowd slot goes first, while the obstacle still knows its index. Only a carving obstacle
// leaves a hole in the mesh, so only that needs a rebuild.
void NavRuntime::RemoveObstacle(NavMeshObstacle* o) {
    if (o->crowdIndex_ >= 0) RemoveFromCrowd(o->crowdIndex_);
    o->crowdIndex_ = -1;
    if (o->carve_) dirty_ = true;
    std::erase(obstacles_, o);
}

int NavRuntime::agentsInCrowd() const {
    int n = 0;
    for (auto* a : agents_) n += a->crowdIndex_ >= 0 ? 1 : 0;
    return n;
}

bool NavRuntime::HasAgents() const {
    for (auto* a : agents_)
        if (a->Walking()) return true;
    return false;
}

// ---- crowd ------------------------------------------------------------------

bool NavRuntime::FindNearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& nearest) const {
    // Detour reports success with a zero reference when no polygon lies in the search box, so both
    // status and reference are tested. On failure nearest keeps its old value.
    ref = 0;
    if (!query_) return false;
    float pt[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &ref, pt)) || !ref) return false;
    nearest = V(pt);
    return true;
}

// Returns the slot, or -1 without a crowd or with no room at the cap. Growing replaces the crowd
// and re-seats its members, so slot numbers held from before the call may be stale.
int NavRuntime::AddToCrowd(Vector3 pos, const dtCrowdAgentParams& params) {
    if (!crowd_) return -1;
    int idx = crowd_->addAgent(&pos.x, &params);
    if (idx < 0 && capacity_ < kMaxCapacity) {
        RecreateCrowd(std::min(capacity_ * 2, kMaxCapacity));
        idx = crowd_ ? crowd_->addAgent(&pos.x, &params) : -1;
    }
    return idx;
}

// The caller must reset its own stored index, as the slot can be handed out again.
void NavRuntime::RemoveFromCrowd(int index) {
    if (crowd_ && index >= 0) crowd_->removeAgent(index);
}

// Obstacle slots are only forgotten, not freed in the crowd, so callers must discard the crowd
// right after, as they all do here.
void NavRuntime::DetachCrowdMembers() {
    for (auto* a : agents_)
        if (a->crowdIndex_ >= 0) a->Unseat();
    // fixed obstacles re-seat themselves at the next step
    for (auto* o : obstacles_) o->crowdIndex_ = -1;
}

void NavRuntime::ReseatCrowdMembers() {
    for (auto* a : agents_) {
        if (!a->EnsureInCrowd()) continue;
        if (a->requestPending_) a->RequestTarget();
    }
}

void NavRuntime::RecreateCrowd(int capacity) {
    // only those seated before are seated again here; a newcomer that
    // caused the growth adds itself once this returns
    std::vector<NavMeshAgent*> seated;
    // Collected before detaching, because crowdIndex_ is what tells who had a slot.
    for (auto* a : agents_)
        if (a->crowdIndex_ >= 0) seated.push_back(a);
    DetachCrowdMembers();
    crowd_.reset();
    // Stays 0 unless the new crowd is ready, so a failure leaves a consistent state with no crowd.
    capacity_ = 0;
    if (!mesh_) return;
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity, kCrowdMaxRadius, mesh_.get())) {
        Debug::LogError("navigation: cannot make a crowd of " + std::to_string(capacity) + " agents");
        crowd_.reset();
        return;
    }
    capacity_ = capacity;
    // avoidance qualities 0..3: more velocity samples steer better and cost more
    dtObstacleAvoidanceParams ap;
    // Starts from the crowd's own defaults, so fields not set below keep sensible values. A fresh
    // crowd resets its presets, so this is repeated after each init.
    std::memcpy(&ap, crowd_->getObstacleAvoidanceParams(0), sizeof ap);
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int q = 0; q < 4; ++q) {
        ap.velBias = 0.5f;
        ap.adaptiveDivs = divs[q];
        ap.adaptiveRings = rings[q];
        ap.adaptiveDepth = depth[q];
        crowd_->setObstacleAvoidanceParams(q, &ap);
    }
    for (auto* a : seated) {
        if (!a->EnsureInCrowd()) continue;
        if (a->requestPending_) a->RequestTarget();
    }
}

// ---- build ------------------------------------------------------------------

bool NavRuntime::EnsureBuilt() {
    // During a step the crowd is in use, so a rebuild would pull it away from under the loops.
    // Callers then get the old mesh, and the dirty flag waits for later.
    if (dirty_ && !stepping_) Build(false);
    return mesh_ != nullptr;
}

bool NavRuntime::Build(bool loud) {
    // Cleared before anything can fail, so a scene that cannot be built is not retried every step
    // but only after the next change.
    dirty_ = false;
    loud = loud || loudBuild_;
    loudBuild_ = false;
    const std::string scene = SceneName();
    std::vector<NavBox> floors, blockers;
    for (auto* s : surfaces_) {
        NavBox b;
        if (!s->Contributes()) continue;
        if (s->GetWorldBox(b)) floors.push_back(b);
        else WarnOnce("surface-no-box:" + s->gameObject()->name(),
                      "navigation: NavMeshSurface on '" + s->gameObject()->name() +
                          "' has no box (give it a size, a BoxCollider or a MeshFilter); skipped");
    }
    for (auto* o : obstacles_)
        if (o->carve_ && o->Contributes()) blockers.push_back(o->WorldBox());

    // Crowd and query both hold pointers to the mesh, so they go before it.
    auto drop = [&] {
        DetachCrowdMembers();
        crowd_.reset();
        query_.reset();
        mesh_.reset();
        polygons_ = 0;
        capacity_ = 0;
        boundsMin_ = boundsMax_ = Vector3(0.f);
    };
    if (floors.empty()) {
        drop();
        if (loud) WarnNoFloor();
        return false;
    }
    auto t0 = std::chrono::steady_clock::now();
    // Runs before drop, so the old mesh stays until the result is known. A failure drops it too,
    // as it no longer matches the scene.
    NavMeshData data = NavMeshBuilder::Build(floors, blockers, settings);
    if (!data.ok()) {
        drop();
        WarnOnce("build:" + scene + ":" + data.error,
                 "navigation: no mesh for scene '" + scene + "': " + data.error);
        return false;
    }
    // Both the list and the capacity are saved before drop clears them. RecreateCrowd therefore
    // finds nobody seated, and the loop after it puts these agents back.
    std::vector<NavMeshAgent*> seated;
    for (auto* a : agents_)
        if (a->crowdIndex_ >= 0) seated.push_back(a);
    int keepCapacity = std::max(capacity_, kInitialCapacity);
    drop();
    mesh_.reset(dtAllocNavMesh());
    // With this flag the mesh frees the bytes, but only once init has succeeded. Until then data
    // still owns them, which is why release comes after the check.
    if (!mesh_ || dtStatusFailed(mesh_->init(data.bytes.get(), data.size, DT_TILE_FREE_DATA))) {
        mesh_.reset();
        Debug::LogError("navigation: Detour refused the mesh data for scene '" + scene + "'");
        return false;
    }
    data.bytes.release();  // the mesh frees it now
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        query_.reset();
        mesh_.reset();
        Debug::LogError("navigation: cannot make a query object");
        return false;
    }
    polygons_ = data.polygonCount;
    const dtNavMesh* cm = mesh_.get();
    // A mesh made from a single block has just one tile, so its header bounds cover everything.
    if (const dtMeshTile* tile = cm->getTile(0); tile && tile->header) {
        boundsMin_ = V(tile->header->bmin);
        boundsMax_ = V(tile->header->bmax);
    }
    // The stamps match the boxes just cut, so Step sees a later move as a difference.
    for (auto* o : obstacles_) o->builtStamp_ = o->transform() ? o->transform()->changeStamp() : 0;
    // everyone who was walking keeps walking on the new mesh
    RecreateCrowd(keepCapacity);
    for (auto* a : seated) {
        if (!a->EnsureInCrowd()) continue;
        if (a->requestPending_) a->RequestTarget();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "navigation: mesh for scene '%s': %d polygons from %zu floors and %zu obstacles (%.1f ms)",
                  scene.c_str(), polygons_, floors.size(), blockers.size(), ms);
    Debug::Log(buf);
    return true;
}

// The component lists survive, so surfaces that still exist make the mesh dirty and it is built
// again at the next step or query. Settings return to their defaults.
void NavRuntime::Clear() {
    DetachCrowdMembers();
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    capacity_ = 0;
    polygons_ = 0;
    boundsMin_ = boundsMax_ = Vector3(0.f);
    warned_.clear();
    settings = NavMeshBuildSettings{};
    dirty_ = !surfaces_.empty();
}

// ---- the navigation step ------------------------------------------------------

void NavRuntime::Step(float dt) {
    if (!dirty_ && mesh_) {
        // a carving obstacle that moved since the build reshapes the mesh
        for (auto* o : obstacles_)
            if (o->carve_ && o->Contributes() && o->transform()->changeStamp() != o->builtStamp_) {
                // One moved obstacle is enough, as a rebuild reads them all.
                dirty_ = true;
                break;
            }
    }
    if (dirty_) Build(false);
    // With nothing to walk on, agents must not keep reporting their last speed.
    if (!crowd_) {
        for (auto* a : agents_) a->velocity_ = Vector3(0.f);
        return;
    }
    stepping_ = true;
    for (size_t i = 0; i < agents_.size(); ++i) {
        PrefetchAgents(i);
        agents_[i]->BeforeCrowdUpdate();
    }

    // fixed discs for the non-carving obstacles, placed again when they move
    for (auto* o : obstacles_) {
        bool wanted = !o->carve_ && o->Contributes();
        uint64_t stamp = o->transform() ? o->transform()->changeStamp() : 0;
        // A disc gives up its slot when its object moved, stopped contributing or became carving.
        // A moved one gets a new slot further down in the same pass.
        if (o->crowdIndex_ >= 0 && (!wanted || stamp != o->seatedStamp_)) {
            RemoveFromCrowd(o->crowdIndex_);
            o->crowdIndex_ = -1;
        }
        if (!wanted || o->crowdIndex_ >= 0) continue;
        NavBox b = o->WorldBox();
        dtPolyRef ref;
        Vector3 at;
        // Searches 2 m sideways and 2 m beyond the box's half height, so a 1 m tall trolley
        // reaches 2.5 m from its centre. If no mesh is found, it is tried again next step.
        if (!FindNearest(b.center, Vector3(2.f, b.halfExtents.y + 2.f, 2.f), ref, at)) continue;
        // World half extents of the turned footprint. Unrotated half sizes of 0.4 and 0.3 give a
        // radius of 0.5, which reaches the corners.
        Vector3 ex = glm::abs(b.rotation * Vector3(b.halfExtents.x, 0, 0)) +
                     glm::abs(b.rotation * Vector3(0, 0, b.halfExtents.z));
        dtCrowdAgentParams p;
        // Zeroed fields leave maximum speed and acceleration at 0 and steering flags off, so the
        // disc has no drive of its own.
        std::memset(&p, 0, sizeof p);
        p.radius = std::sqrt(ex.x * ex.x + ex.z * ex.z);  // a disc around the footprint
        p.height = std::max(0.2f, b.halfExtents.y * 2.f);
        p.collisionQueryRange = 0.1f;
        p.pathOptimizationRange = 0.1f;
        // May be -1 when the crowd is full; the disc is then missing for this step and tried again
        // in the next.
        o->crowdIndex_ = AddToCrowd(at, p);
        o->seatedStamp_ = stamp;
        o->seatedPos_ = at;
    }

    crowd_->update(dt, nullptr);

    for (auto* o : obstacles_) {
        if (o->crowdIndex_ < 0) continue;
        // pushes from walkers are undone: the disc does not move
        if (dtCrowdAgent* ag = crowd_->getEditableAgent(o->crowdIndex_)) {
            dtVcopy(ag->npos, &o->seatedPos_.x);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            // The corridor keeps its own position, so it is put back along with npos; otherwise
            // the two would disagree in the next update.
            ag->corridor.reset(ag->corridor.getFirstPoly(), &o->seatedPos_.x);
        }
    }
    for (size_t i = 0; i < agents_.size(); ++i) {
        PrefetchAgents(i);
        // Agents that got no slot have no crowd result to read.
        if (agents_[i]->crowdIndex_ >= 0) agents_[i]->AfterCrowdUpdate(dt);
    }
    stepping_ = false;
}

// Thousands of figures are out of the cache by the time their turn comes:
// ask for the agents a few steps ahead, then their objects, then their
// transforms, each once the one before has had time to arrive.
void NavRuntime::PrefetchAgents(size_t i) const {
    const size_t n = agents_.size();
    if (i + 12 < n) __builtin_prefetch(agents_[i + 12]);
    if (i + 8 < n) __builtin_prefetch(agents_[i + 8]->gameObject());
    // The bounds tests keep the look-ahead inside the list near its end. The 1 asks for the
    // transform with intent to write.
    if (i + 4 < n)
        if (const GameObject* go = agents_[i + 4]->gameObject()) __builtin_prefetch(go->transform(), 1);
}

}  // namespace engine
