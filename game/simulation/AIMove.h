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
    // Metres, horizontal: closer than this to the target counts as arrived.
    float finishDistance = 0.1f;
    // A figure held off its point by the figures standing around it (the
    // crowd keeps walkers apart) counts as arrived once it has stopped
    // getting closer for this long, this near: a patient a step short of
    // the cure point must still be treated. The same reach counts for a
    // point just off the mesh. Seconds 0.5..2, metres 0.3..1.
    static constexpr float kHeldOffTime = 1.f;
    static constexpr float kHeldOffReach = 0.75f;
    // A walk that has not come closer for this long, at any distance, is
    // over where it stands: the crowd can wedge a figure for good at large
    // clock steps, and a doctor who never reaches the rest room would stop
    // the whole hospital. Seconds 3..10.
    static constexpr float kStuckTime = 5.f;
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

    // Closest the walk has come to its target, and for how long it has not got closer.
    float closest_ = 0.f;
    float stillFor_ = 0.f;
};

}  // namespace game
