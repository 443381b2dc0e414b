// Walking to a point on the navigation mesh.
#include "game/simulation/AIMove.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/simulation/AnimStateController.h"
#include "game/simulation/DiseaseObject.h"
#include "game/simulation/PatientComp.h"

namespace game {

namespace {

// The disease a walking figure shows in its gait; -1 for the healthy (and
// for a patient whose disease was just cured and is on its way out).
int DiseaseOf(const engine::GameObject* go) {
    DiseaseObject* d = PatientComp::LiveDisease(go);
    return d ? d->GetDiseaseID() : -1;
}

}  // namespace

AIMove* AIMove::SetUpFigure(engine::GameObject* go, float speed, engine::Ref<AnimStateController>& animCtrl,
                            engine::Ref<AIMove>& aiMove) {
    animCtrl = go->GetOrAddComponent<AnimStateController>();
    AIMove* move = go->GetOrAddComponent<AIMove>();
    aiMove = move;
    move->SetSpeed(speed);
    return move;
}

void AIMove::Awake() {
    engine::NavMeshAgent* a = GetComponent<engine::NavMeshAgent>();
    if (!a) a = gameObject()->AddComponent<engine::NavMeshAgent>();
    agent = a;
    animCtrl = GetComponent<AnimStateController>();
}

void AIMove::SetStandOutOfCrowd(bool outOfCrowd) {
    standOutOfCrowd = outOfCrowd;
    engine::NavMeshAgent* a = agent.get();
    if (a && !beginMoving) a->SetEnabled(!outOfCrowd);
}

bool AIMove::AIMoveTo(engine::Vector3 target, std::function<void()> CallFun) {
    moveTarget = target;
    engine::NavMeshAgent* a = agent.get();
    if (a && standOutOfCrowd) a->SetEnabled(true);
    beginMoving = a && a->SetDestination(target);
    if (a && standOutOfCrowd && !beginMoving) a->SetEnabled(false);
    FinishCallBack = std::move(CallFun);
    bestLeft_ = std::numeric_limits<float>::max();
    stillFor_ = sinceLook_ = 0.f;
    repathed_ = false;
    if (!animCtrl) animCtrl = GetComponent<AnimStateController>();
    if (AnimStateController* anim = animCtrl.get()) anim->SetAnimState(AnimState::Move, 1, DiseaseOf(gameObject()));
    return beginMoving;
}

void AIMove::SetSpeed(float speed) {
    if (engine::NavMeshAgent* a = agent.get()) a->speed = speed;
}

float AIMove::ArriveReach() const {
    const engine::NavMeshAgent* a = agent.get();
    return std::max(finishDistance, a ? a->stoppingDistance : 0.f);
}

float AIMove::HeldOffReach() const {
    // A long step (a stalled frame, up to Time::kMaxDelta) moves a figure
    // farther than that: then one step.
    const engine::NavMeshAgent* a = agent.get();
    return std::max(kOffMeshReach, a ? a->speed * engine::Time::deltaTime() : 0.f);
}

void AIMove::EndWalk() {
    beginMoving = false;
    if (engine::NavMeshAgent* a = agent.get(); a && standOutOfCrowd) a->SetEnabled(false);
    if (AnimStateController* anim = animCtrl.get()) anim->SetAnimState(AnimState::Wait, 1, -1);
}

void AIMove::Arrive() {
    EndWalk();
    // Taken out first: the callback may start the next walk with its own.
    std::function<void()> done = std::move(FinishCallBack);
    FinishCallBack = nullptr;
    if (done) done();
}

void AIMove::ReachPathEnd() {
    engine::Vector3 pos = transform()->position();
    if (glm::length(engine::Vector2(pos.x - moveTarget.x, pos.z - moveTarget.z)) < kOffMeshReach) {
        Arrive();
        return;
    }
    EndWalk();
    std::function<void()> done = std::move(FinishCallBack);
    FinishCallBack = nullptr;
    PatientComp* patient = GetComponent<PatientComp>();
    if (done && patient && patient->patientState == PatientState::Rest) done();
}

void AIMove::Update() {
    if (!beginMoving) return;
    engine::Vector3 pos = transform()->position();
    const float flat = glm::length(engine::Vector2(pos.x - moveTarget.x, pos.z - moveTarget.z));
    // The walk is over after either arrival; the end-of-path check below
    // belongs to a walk still going (else a resting patient would skip a point).
    if (flat < ArriveReach()) {
        Arrive();
        return;
    }
    engine::NavMeshAgent* a = agent.get();
    if (!a) {
        EndWalk();
        return;
    }
    if (!a->pathPending() && glm::length(a->pathEndPosition() - pos) < ArriveReach()) {
        ReachPathEnd();
        return;
    }
    const float dt = engine::Time::deltaTime();
    stillFor_ += dt;
    sinceLook_ += dt;
    if (sinceLook_ < kLookEvery) return;
    sinceLook_ = 0.f;
    float left = std::numeric_limits<float>::max();
    if (!a->pathPending()) {
        // Along the path, not in a straight line: a walk out of a room
        // starts by heading away from its target. An agent that lost its
        // path (or stopped itself, held a little short) is measured to the
        // path's end.
        left = a->hasPath() ? a->remainingDistance() : glm::length(a->pathEndPosition() - pos);
        if (left < bestLeft_ - kProgressStep) {
            bestLeft_ = left;
            stillFor_ = 0.f;
            return;
        }
    }
    if (left < HeldOffReach() && stillFor_ >= kHeldOffTime) PlaceOnGoal(a);
    else if (stillFor_ >= kStuckTime) Unstick(a);
}

void AIMove::Unstick(engine::NavMeshAgent* a) {
    if (!repathed_) {
        repathed_ = true;
        stillFor_ = 0.f;
        bestLeft_ = std::numeric_limits<float>::max();
        if (a->SetDestination(moveTarget)) return;
    }
    PlaceOnGoal(a);
}

void AIMove::PlaceOnGoal(engine::NavMeshAgent* a) {
    const engine::Vector3 from = transform()->position();
    // The nearest point of the target that can be reached from here: the
    // end of a path there (a partial one ends as near as the mesh allows).
    engine::Vector3 goal = a->pathEndPosition();
    engine::NavMeshPath path;
    if (engine::NavMesh::CalculatePath(from, moveTarget, path)) goal = path.corners.back();
    const float jump = glm::length(engine::Vector2(goal.x - from.x, goal.z - from.z));
    const bool placed = a->Warp(goal);
    // A step onto a point held by others is the walk's last step; anything
    // longer is a walk that failed, and says so.
    if (jump >= HeldOffReach() || !placed) {
        const char* outcome = placed ? "placed at the nearest point of it that it could reach"
                                     : "it cannot be placed there and ends its walk where it stands";
        char buf[240];
        std::snprintf(buf, sizeof buf, "walk: '%s' stuck %.1f m short of (%.1f, %.1f, %.1f)%s; %s",
                      gameObject()->name().c_str(), jump, moveTarget.x, moveTarget.y, moveTarget.z,
                      repathed_ ? " even on a new path" : "", outcome);
        engine::Debug::LogWarning(buf);
    }
    if (placed) {
        ReachPathEnd();
        return;
    }
    // Not on the mesh at all: no walk can end better than here, and whoever
    // waits for this one must not wait for ever.
    Arrive();
}

}  // namespace game
