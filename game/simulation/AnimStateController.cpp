// Animation state of a character.
#include "game/simulation/AnimStateController.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

void AnimStateController::Awake() {
    // The animator usually sits on the figure's root; a model nested under
    // an empty root carries it one level down.
    engine::Animator* a = GetComponent<engine::Animator>();
    if (!a && gameObject()) a = gameObject()->GetComponentInChildren<engine::Animator>(true);
    animator = a;
}

void AnimStateController::SetAnimState(AnimState state, int stateStyle, int desid) {
    engine::Animator* a = animator.get();
    if (!a) return;
    a->SetTrigger(changeTriggerName);
    a->SetInteger(diseaseID, desid);
    a->SetInteger(style, stateStyle);
    a->SetInteger(stateName, static_cast<int>(state));
}

void AnimStateController::PlayAnimSomeTime(AnimState state, int styleValue, float time, std::function<void()> fun) {
    SetAnimState(state, styleValue, -1);
    alltime = time;
    holdtime = 0.f;
    actionCallBack = std::move(fun);
    beginAction = true;
}

void AnimStateController::Update() {
    if (!beginAction) return;
    if (holdtime >= alltime) {
        SetAnimState(AnimState::Wait, 1, -1);
        // Ended before the callback runs, so a callback that starts the next
        // timed action is not cancelled by this one.
        beginAction = false;
        std::function<void()> fun = std::move(actionCallBack);
        actionCallBack = nullptr;
        if (fun) fun();
        return;
    }
    holdtime += engine::Time::deltaTime();
}

}  // namespace game
