// Walking to a point on the navigation mesh: asks the object's agent for a
// path, shows the walk, and on arrival shows waiting and runs a callback.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}

namespace game {

class AnimStateController;

class AIMove : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "AIMove";

    // The object's agent; added when the object has none.
    engine::Ref<engine::NavMeshAgent> agent;
    std::function<void()> FinishCallBack;
    bool beginMoving = false;
    engine::Vector3 moveTarget{0.f};
    engine::Ref<AnimStateController> animCtrl;
    // Metres, horizontal: closer than this to the target counts as arrived
    // (or the agent's stopping distance, when that is larger).
    float finishDistance = 0.1f;
    // A target just off the mesh (a spawn point by the door, a cure point at
    // a desk's edge) is reached at the end of its path when it lies this
    // near; farther off, the walk only stops there. Metres 0.3..1.
    static constexpr float kOffMeshReach = 0.75f;
    // A walk whose distance left along its path has not shrunk for this long
    // is stuck (wedged in the crowd, held off its point, left without a
    // path): it is given a new path once, and if that gets it no further in
    // the same time, it is placed on the nearest point of its goal it could
    // reach. Seconds 2..10.
    static constexpr float kStuckTime = 3.f;
    // Less than this gained along the path is not getting on. Metres 0.02..0.2.
    static constexpr float kProgressStep = 0.05f;
    // A figure less than kOffMeshReach (or one step, when a fast clock makes
    // steps longer) from the end of its path that stops getting closer is
    // held off by those standing on or around its point (the crowd pushes
    // overlapping figures apart); after this long it takes the last step
    // onto the point. Seconds 0.5..2.
    static constexpr float kHeldOffTime = 1.f;
    // The path left is measured this often (its corners cost, a walk is
    // slow): at walking speeds that is well over kProgressStep. Seconds 0.1..0.5.
    static constexpr float kLookEvery = 0.25f;
    // The agent is on only during walks (SetStandOutOfCrowd).
    bool standOutOfCrowd = false;

    // Gives a walking figure its animation controller, then its walk at
    // `speed` (in that order: the walk takes the controller it finds when it
    // wakes), and keeps both in the caller's references.
    static AIMove* SetUpFigure(engine::GameObject* go, float speed, engine::Ref<AnimStateController>& animCtrl,
                               engine::Ref<AIMove>& aiMove);

    void Awake() override;
    void Update() override;

    // Walks to `target`, then runs `CallFun` (may be empty). Returns whether
    // the agent took the walk: a target far off the mesh or no mesh leaves
    // the figure standing and the callback unrun.
    bool AIMoveTo(engine::Vector3 target, std::function<void()> CallFun);
    void SetSpeed(float speed);
    // For staff at their posts: the crowd keeps every walker well away from
    // anyone standing in it, so a doctor beside a cure point would hold each
    // patient off that point (and be pushed off its post in turn). Such
    // figures join the crowd only while they walk.
    void SetStandOutOfCrowd(bool outOfCrowd);

private:
    void EndWalk();
    void Arrive();
    // The end of the path is reached: an arrival when the target is there or
    // a hair off the mesh beside it; otherwise the walk just stops (only a
    // resting patient goes on to its next point).
    void ReachPathEnd();
    // No progress for kStuckTime: a new path the first time, then the placing.
    void Unstick(engine::NavMeshAgent* a);
    void PlaceOnGoal(engine::NavMeshAgent* a);
    float ArriveReach() const;
    float HeldOffReach() const;

    // Least distance left along the path so far, and for how long it has not shrunk.
    float bestLeft_ = 0.f;
    float stillFor_ = 0.f;
    float sinceLook_ = 0.f;  // since the path left was last measured
    bool repathed_ = false;
};

}  // namespace game
