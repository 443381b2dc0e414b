// The animation state of a character: sets the four animator parameters in
// the order the figures expect, and plays a state for a while before going
// back to waiting (the cured patient's cheer).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace game {

// Values of the animator's "CurrState".
enum class AnimState : int32_t { Move = 1, Wait = 2, Action = 3, Cure = 4, Tang = 5 };

class AnimStateController : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "AnimStateController";

    // The object's animator (or its model's), found when the controller is made.
    engine::Ref<engine::Animator> animator;
    std::string changeTriggerName = "ChangeState";
    std::string stateName = "CurrState";
    std::string diseaseID = "DiseaseID";
    std::string style = "Style";
    // A timed action is playing.
    bool beginAction = false;
    float holdtime = 0.f;
    float alltime = 0.f;
    std::function<void()> actionCallBack;

    void Awake() override;
    void Update() override;

    // Trigger first, then disease id, style and state, so the animator reads
    // a complete set when it consumes the trigger. No animator: nothing.
    void SetAnimState(AnimState state, int stateStyle, int desid);
    // Plays `state` for `time` seconds, then waits (style 1) and runs `fun`.
    void PlayAnimSomeTime(AnimState state, int style, float time, std::function<void()> fun);
};

}  // namespace game
