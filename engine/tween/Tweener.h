// The state of one running tween, shared by the tween list and the handles
// the game keeps. Only Tween and TweenHandle touch it.
#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tweener {
public:
    enum class State { Playing, Completed, Killed };

    // The value being driven: `capture` reads the start value when the tween
    // begins (after its delay), `apply` sets start + (end - start) * eased,
    // `applyEnd` / `applyStart` set the exact end and start values.
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> applyEnd;
    std::function<void()> applyStart;

    Ref<Object> owner;
    bool hasOwner = false;

    float duration = 0.f;
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // total runs; -1 = forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::function<void()> onRewind;

    State state = State::Playing;
    bool started = false;    // start value captured
    bool backwards = false;
    bool completeFired = false;
    bool inList = false;
    float elapsed = 0.f;     // time into the current loop
    int loopsDone = 0;

    // The owner is gone: the tween must stop without touching anything.
    bool OwnerLost() const { return hasOwner && !owner.get(); }
    bool IsPlaying() const { return state == State::Playing && !OwnerLost(); }

    // One frame of `dt` seconds.
    void Advance(float dt);
    // Jumps to the end of the current direction and fires its callback.
    void Complete();
    // Drops the callbacks and the value closures (they may hold the owner's data).
    void Release();

private:
    void ApplyAt(float linear);
    void FinishForward();
    void FinishBackward();
};

}  // namespace engine
