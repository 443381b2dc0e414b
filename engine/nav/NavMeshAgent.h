// A figure that walks on the navigation mesh. While enabled it is a member of
// the crowd: each navigation step moves its transform and turns it to face
// where it walks. Disabled (or on an inactive or destroyed object) it leaves
// the crowd and the object can be placed by hand; enabled again it re-enters
// where it stands. Moving the transform by hand while enabled re-seats the
// agent there and keeps its destination.
#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Behaviour.h"

struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Tuning; template fields have the same names.
    float speed = 1.5f;            // m/s, 0.5..4: patients about 1.2, staff 1.5..2
    float angularSpeed = 540.f;    // degrees/s, 120..1080: how fast it turns to face its way
    float acceleration = 8.f;      // m/s^2, 2..20
    float stoppingDistance = 0.f;  // m, 0..2: it stops and counts as arrived this far from the end
    float radius = 0.3f;           // m, 0.25..0.5: room kept from other agents
    float height = 1.8f;           // m
    int avoidanceQuality = 2;      // 0..3: more samples steer around others better, cost more
    // Surrounded by as many others as the crowd steers around (six), the
    // agent steers with quality 0 until it is not: with others on every side
    // there is little room to choose, and a jam of hundreds then costs per
    // figure about what a corridor of a few does.
    static constexpr int kCrowdedQuality = 0;
    bool updateRotation = true;    // false: the game turns the figure itself

    // Asks for a path to `target` (mapped to the nearest mesh point within a
    // few metres). False when there is no mesh, the agent is not walking on
    // it, or nothing walkable is near the target. The path is found at the
    // next navigation step; pathPending is true until then.
    bool SetDestination(Vector3 target);
    // Forgets the path; the agent slows to a stop.
    void ResetPath();
    // Puts the agent at `position` (snapped to the mesh) and forgets its path;
    // false when the point is not near the mesh.
    bool Warp(Vector3 position);

    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    // End of the path found: the destination, or the nearest reachable point when it cannot be reached.
    Vector3 pathEndPosition() const { return pathEnd_; }
    Vector3 destination() const { return destination_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // Along the path; infinity while the path is pending, 0 with no destination.
    float remainingDistance() const;
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    Vector3 velocity() const { return velocity_; }
    // True while it is a member of the crowd on a built mesh.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // The avoidance quality it steers with now (see kCrowdedQuality).
    int steeringQuality() const;

    // Template fields: the tuning names above.
    void ReadFields(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavRuntime;
    bool Walking() const;
    // Joins the crowd at the transform's position when it can; true when a member.
    bool EnsureInCrowd();
    void LeaveCrowd();
    void FillParams(dtCrowdAgentParams& p) const;
    bool ParamsChanged() const;
    void RememberApplied(const dtCrowdAgentParams& p);
    void RequestTarget();
    void BeforeCrowdUpdate();
    void AfterCrowdUpdate(float dt);
    float PathDistance() const;
    // The crowd was rebuilt: forget the slot, keep the destination.
    void Unseat();

    int crowdIndex_ = -1;
    bool hasDestination_ = false;  // a destination set and not yet reached or reset
    bool requestPending_ = false;  // to hand to the crowd at the next step
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    bool nearEnd_ = false;  // on the last stretch of the path
    bool crowded_ = false;  // the last step found the most neighbours the crowd keeps
    Vector3 destination_{0.f};
    Vector3 target_{0.f};  // the destination mapped onto the mesh
    Vector3 pathEnd_{0.f};
    Vector3 velocity_{0.f};
    Vector3 seatedVelocity_{0.f};
    Vector3 lastWritten_{0.f};
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    // what the crowd was last told, to notice tuning changes
    float appliedSpeed_ = -1.f, appliedAccel_ = -1.f, appliedRadius_ = -1.f, appliedHeight_ = -1.f;
    int appliedSteering_ = -1;
    bool appliedNearEnd_ = false;
};

}  // namespace engine
