// Agent side of the crowd: joining and leaving, path requests, and copying
// the crowd's result back onto the figure's transform each navigation step.
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/nav/NavRuntime.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// How far a destination may lie from the mesh and still be taken: a point
// inside a desk or a wall maps to the mesh beside it; one out in the garden does not.
const Vector3 kDestinationReach(3.f, 2.f, 3.f);
// How far off the mesh a figure may stand and still join the crowd (spawn
// points beside walls sit inside the agent-radius margin).
const Vector3 kJoinReach(2.f, 1.5f, 2.f);
// Arrival with stoppingDistance 0: the crowd slows down near the end and, at
// a mesh edge, its avoidance of the edge holds the agent a few centimetres off.
constexpr float kArriveDistance = 0.1f;
// Closer than this to the end and (nearly) at rest also counts as arrived:
// someone standing on the spot, or the edge, keeps it from closing in.
constexpr float kStallSpeed = 0.05f;
// Length of the last stretch (beyond two radii) walked without edge avoidance.
constexpr float kEndStretch = 0.4f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

std::string Where(Vector3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

}  // namespace

NavMeshAgent::NavMeshAgent() { NavRuntime::Get().AddAgent(this); }

NavMeshAgent::~NavMeshAgent() {
    LeaveCrowd();
    NavRuntime::Get().RemoveAgent(this);
}

bool NavMeshAgent::Walking() const {
    const GameObject* go = gameObject();
    return go && isActiveAndEnabled() && !IsDestroying() && !go->IsDestroying() &&
           !(go->scene() && go->scene()->isLoading());
}

void NavMeshAgent::FillParams(dtCrowdAgentParams& p) const {
    std::memset(&p, 0, sizeof p);
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = stopped_ ? 0.f : speed;
    // neighbours within a dozen radii are steered around; the path is
    // straightened over about thirty (the usual Detour proportions)
    p.collisionQueryRange = radius * 12.f;
    p.pathOptimizationRange = radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // On the last stretch steering is off: avoidance also keeps clear of mesh
    // edges and separation of every neighbour within the query range, and
    // either would hold the agent short of an end beside a desk or among
    // others already standing. Overlaps are still pushed apart.
    if (!nearEnd_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = (unsigned char)steeringQuality();
    p.queryFilterType = 0;
}

int NavMeshAgent::steeringQuality() const {
    const int own = std::clamp(avoidanceQuality, 0, 3);
    return crowded_ ? std::min(own, kCrowdedQuality) : own;
}

bool NavMeshAgent::ParamsChanged() const {
    return appliedNearEnd_ != nearEnd_ || appliedSpeed_ != (stopped_ ? 0.f : speed) ||
           appliedAccel_ != acceleration || appliedRadius_ != radius || appliedHeight_ != height ||
           appliedSteering_ != steeringQuality();
}

void NavMeshAgent::RememberApplied(const dtCrowdAgentParams& p) {
    appliedSpeed_ = p.maxSpeed;
    appliedAccel_ = acceleration;
    appliedRadius_ = radius;
    appliedHeight_ = height;
    appliedSteering_ = p.obstacleAvoidanceType;
    appliedNearEnd_ = nearEnd_;
}

bool NavMeshAgent::EnsureInCrowd() {
    if (crowdIndex_ >= 0) return true;
    if (!Walking()) return false;
    auto& rt = NavRuntime::Get();
    if (!rt.crowd()) return false;
    Vector3 pos = transform()->position();
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!rt.FindNearest(pos, kJoinReach, ref, nearest)) {
        rt.WarnOnce("agent-off-mesh", "navigation: agent '" + gameObject()->name() + "' at " + Where(pos) +
                                          " is not near the navigation mesh; it stays where it is "
                                          "(further agents like it are not logged)");
        return false;
    }
    dtCrowdAgentParams p;
    FillParams(p);
    int idx = rt.AddToCrowd(nearest, p);
    if (idx < 0) {
        rt.WarnOnce("crowd-full", "navigation: the crowd is full; agent '" + gameObject()->name() + "' cannot walk");
        return false;
    }
    crowdIndex_ = idx;
    RememberApplied(p);
    if (seatedVelocity_ != Vector3(0.f)) {
        if (dtCrowdAgent* ag = rt.crowd()->getEditableAgent(idx)) {
            ag->vel[0] = seatedVelocity_.x;
            ag->vel[1] = seatedVelocity_.y;
            ag->vel[2] = seatedVelocity_.z;
        }
        seatedVelocity_ = Vector3(0.f);
    }
    lastWritten_ = pos;
    if (hasDestination_ && !arrived_) {
        requestPending_ = true;
        pathPending_ = true;
    }
    return true;
}

void NavMeshAgent::LeaveCrowd() {
    if (crowdIndex_ >= 0) NavRuntime::Get().RemoveFromCrowd(crowdIndex_);
    crowdIndex_ = -1;
    velocity_ = Vector3(0.f);
    crowded_ = false;
}

void NavMeshAgent::Unseat() {
    seatedVelocity_ = velocity_;
    crowdIndex_ = -1;
}

void NavMeshAgent::RequestTarget() {
    requestPending_ = false;
    auto& rt = NavRuntime::Get();
    if (crowdIndex_ < 0 || !hasDestination_) return;
    dtPolyRef ref = 0;
    Vector3 nearest;
    // mapped again from the asked-for point: a rebuilt mesh has new polygons
    if (!rt.FindNearest(destination_, kDestinationReach, ref, nearest) ||
        !rt.crowd()->requestMoveTarget(crowdIndex_, ref, &nearest.x)) {
        hasDestination_ = false;
        pathPending_ = false;
        hasPath_ = false;
        pathStatus_ = NavMeshPathStatus::PathInvalid;
        return;
    }
    target_ = nearest;
    pathPending_ = true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    auto& rt = NavRuntime::Get();
    rt.EnsureBuilt();
    if (!rt.mesh()) {
        rt.WarnNoFloor();
        return false;
    }
    if (!EnsureInCrowd()) {
        if (!Walking())
            rt.WarnOnce("agent-disabled", "navigation: SetDestination on the disabled or inactive agent '" +
                                              gameObject()->name() + "' is ignored");
        return false;
    }
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!rt.FindNearest(target, kDestinationReach, ref, nearest)) {
        rt.WarnOnce("target-off-mesh", "navigation: destination " + Where(target) + " of agent '" +
                                           gameObject()->name() +
                                           "' is not near the navigation mesh; ignored (further ones are not logged)");
        return false;
    }
    destination_ = target;
    target_ = nearest;
    pathEnd_ = nearest;
    hasDestination_ = true;
    requestPending_ = true;
    pathPending_ = true;
    hasPath_ = false;
    arrived_ = false;
    nearEnd_ = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (crowdIndex_ >= 0) NavRuntime::Get().crowd()->resetMoveTarget(crowdIndex_);
    hasDestination_ = requestPending_ = pathPending_ = hasPath_ = arrived_ = nearEnd_ = false;
    pathStatus_ = NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto& rt = NavRuntime::Get();
    rt.EnsureBuilt();
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!rt.mesh() || !rt.FindNearest(position, Vector3(1.f, 2.f, 1.f), ref, nearest)) {
        rt.WarnOnce("warp-off-mesh", "navigation: agent '" + gameObject()->name() + "' cannot be warped to " +
                                         Where(position) + ": not near the navigation mesh");
        return false;
    }
    ResetPath();
    LeaveCrowd();
    seatedVelocity_ = Vector3(0.f);
    transform()->SetPosition(nearest);
    lastWritten_ = transform()->position();
    EnsureInCrowd();
    return true;
}

void NavMeshAgent::BeforeCrowdUpdate() {
    if (!Walking()) {
        LeaveCrowd();
        return;
    }
    if (!EnsureInCrowd()) return;
    auto& rt = NavRuntime::Get();
    Vector3 p = transform()->position();
    if (glm::distance(p, lastWritten_) > 1e-3f) {
        // placed by hand: take the new place, keep going where it was going
        LeaveCrowd();
        if (!EnsureInCrowd()) return;
    }
    if (ParamsChanged()) {
        dtCrowdAgentParams params;
        FillParams(params);
        rt.crowd()->updateAgentParameters(crowdIndex_, &params);
        RememberApplied(params);
    }
    if (requestPending_) RequestTarget();
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
    auto& rt = NavRuntime::Get();
    const dtCrowdAgent* ag = rt.crowd()->getAgent(crowdIndex_);
    if (!ag || !ag->active) return;
    crowded_ = ag->nneis >= DT_CROWDAGENT_MAX_NEIGHBOURS;
    velocity_ = V(ag->vel);
    Transform* t = transform();
    t->SetPosition(V(ag->npos));
    const float planar = std::sqrt(velocity_.x * velocity_.x + velocity_.z * velocity_.z);
    if (updateRotation) {
        if (planar > 0.05f) {
            Vector3 f = t->forward();
            float current = std::atan2(f.x, f.z) * math::Rad2Deg;
            float wanted = std::atan2(velocity_.x, velocity_.z) * math::Rad2Deg;
            float delta = std::remainder(wanted - current, 360.f);
            float maxTurn = angularSpeed * dt;
            delta = math::Clamp(delta, -maxTurn, maxTurn);
            t->SetRotation(math::Euler(0.f, current + delta, 0.f));
        }
    }
    lastWritten_ = t->position();

    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            pathPending_ = true;
            break;
        case DT_CROWDAGENT_TARGET_VALID: {
            pathPending_ = false;
            pathEnd_ = V(ag->corridor.getTarget());
            bool partial = ag->partial || glm::distance(pathEnd_, target_) > 0.1f;
            pathStatus_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
            if (!hasDestination_ || arrived_) break;
            hasPath_ = true;
            nearEnd_ = glm::distance(t->position(), pathEnd_) < radius * 2.f + kEndStretch;
            // the path is never shorter than the straight line: skip the corner walk while far away
            float reach = std::max(stoppingDistance, kArriveDistance);
            float stallReach = std::max(reach, radius);
            if (glm::distance(t->position(), pathEnd_) <= stallReach &&
                (PathDistance() <= reach || (planar < kStallSpeed && PathDistance() <= stallReach))) {
                arrived_ = true;
                hasPath_ = false;
                hasDestination_ = false;
                rt.crowd()->resetMoveTarget(crowdIndex_);
            }
            break;
        }
        case DT_CROWDAGENT_TARGET_FAILED:
            if (hasDestination_)
                rt.WarnOnce("path-failed", "navigation: no path could be found for agent '" + gameObject()->name() +
                                               "' to " + Where(destination_));
            pathPending_ = hasPath_ = hasDestination_ = false;
            pathStatus_ = NavMeshPathStatus::PathInvalid;
            break;
        default:
            pathPending_ = requestPending_;
            break;
    }
}

float NavMeshAgent::PathDistance() const {
    auto& rt = NavRuntime::Get();
    if (crowdIndex_ < 0 || !rt.crowd()) return glm::distance(transform()->position(), pathEnd_);
    dtCrowdAgent* ag = rt.crowd()->getEditableAgent(crowdIndex_);
    constexpr int kMaxCorners = 32;
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = ag->corridor.findCorners(corners, flags, polys, kMaxCorners, rt.query(), &rt.filter());
    float d = 0.f;
    Vector3 prev = V(ag->npos);
    for (int i = 0; i < n; ++i) {
        Vector3 c = V(&corners[i * 3]);
        d += glm::distance(prev, c);
        prev = c;
    }
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) d += glm::distance(prev, V(ag->corridor.getTarget()));
    return d;
}

float NavMeshAgent::remainingDistance() const {
    if (pathPending_) return std::numeric_limits<float>::infinity();
    if (hasPath_) return PathDistance();
    if (arrived_ && transform()) return glm::distance(transform()->position(), pathEnd_);
    return 0.f;
}

void NavMeshAgent::ReadFields(const FieldReader& f) {
    f.Read("speed", speed);
    f.Read("angularSpeed", angularSpeed);
    f.Read("acceleration", acceleration);
    f.Read("stoppingDistance", stoppingDistance);
    f.Read("radius", radius);
    f.Read("height", height);
    f.Read("avoidanceQuality", avoidanceQuality);
    f.Read("updateRotation", updateRotation);
    speed = std::max(0.f, speed);
    acceleration = std::max(0.f, acceleration);
    stoppingDistance = std::max(0.f, stoppingDistance);
    radius = std::max(0.05f, radius);
}

void NavMeshAgent::OnEnable() { lastWritten_ = transform()->position(); }

void NavMeshAgent::OnDisable() {
    ResetPath();
    LeaveCrowd();
    seatedVelocity_ = Vector3(0.f);
}

}  // namespace engine
