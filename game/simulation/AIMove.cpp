// Walking to a point on the navigation mesh.
#include "game/simulation/AIMove.h"

#include <limits>
#include <utility>

#include "engine/core/Time.h"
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
    closest_ = std::numeric_limits<float>::max();
    stillFor_ = 0.f;
    if (!animCtrl) animCtrl = GetComponent<AnimStateController>();
    if (AnimStateController* anim = animCtrl.get()) anim->SetAnimState(AnimState::Move, 1, DiseaseOf(gameObject()));
    return beginMoving;
}

void AIMove::SetSpeed(float speed) {
    if (engine::NavMeshAgent* a = agent.get()) a->speed = speed;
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

void AIMove::Update() {
    if (!beginMoving) return;
    engine::Vector3 pos = transform()->position();
    const float flat = glm::length(engine::Vector2(pos.x - moveTarget.x, pos.z - moveTarget.z));
    // The walk is over after either arrival; the end-of-path check below
    // belongs to a walk still going (else a resting patient would skip a point).
    if (flat < finishDistance) {
        Arrive();
        return;
    }
    if (flat < closest_ - 0.01f) {
        closest_ = flat;
        stillFor_ = 0.f;
    } else {
        stillFor_ += engine::Time::deltaTime();
        if ((stillFor_ >= kHeldOffTime && flat < kHeldOffReach) || stillFor_ >= kStuckTime) {
            Arrive();
            return;
        }
    }
    engine::NavMeshAgent* a = agent.get();
    if (!a || a->pathPending()) return;
    if (glm::length(a->pathEndPosition() - pos) < finishDistance) {
        // At the mesh's edge a hair from a point just off it (a spawn point
        // by the door): that is arriving, or a patient going home would
        // stand at the door for ever.
        if (flat < kHeldOffReach) {
            Arrive();
            return;
        }
        // Stopped well short of a target the mesh cannot reach: only a
        // resting patient goes on to its next point; everyone else stays put.
        EndWalk();
        std::function<void()> done = std::move(FinishCallBack);
        FinishCallBack = nullptr;
        PatientComp* patient = GetComponent<PatientComp>();
        if (done && patient && patient->patientState == PatientState::Rest) done();
    }
}

}  // namespace game
