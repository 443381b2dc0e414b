// Stepping one tween: delay, loops, direction and exact end values.
#include "engine/tween/Tweener.h"

#include <cmath>

namespace engine {

// Moves one tween through its delay, runs and end. Advance captures the start value once, steps
// elapsed up or down, and either applies an eased value or hands over to a finish method, which
// sets an exact value, marks completion and then fires the callback.
void Tweener::ApplyAt(float linear) {
    bool reversedLoop = loopType == LoopType::Yoyo && (loopsDone % 2) == 1;
    float t = reversedLoop ? 1.f - linear : linear;
    if (apply) apply(EvaluateEase(ease, t));
}

void Tweener::FinishForward() {
    // a yoyo with an even number of runs ends where it began
    bool atStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    if (atStart) {
        if (applyStart) applyStart();
    } else if (applyEnd) {
        applyEnd();
    }
    // Set before the callback, which may replay the tween; setting it afterwards would overwrite
    // Playing.
    state = State::Completed;
    if (!completeFired) {
        completeFired = true;
        if (onComplete) {
            auto cb = onComplete;  // the callback may replace or drop ours
            cb();
        }
    }
}

void Tweener::FinishBackward() {
    if (applyStart) applyStart();
    state = State::Completed;
    if (onRewind) {
        auto cb = onRewind;
        cb();
    }
}

void Tweener::Advance(float dt) {
    if (!started) {
        if (delay > 0.f) {
            if (dt < delay) {
                delay -= dt;
                return;
            }
            // Time past the delay counts: with 0.02 left, a step of 0.05 moves the tween by 0.03.
            dt -= delay;
            delay = 0.f;
        }
        if (capture) capture();
        started = true;
    }
    if (backwards) {
        elapsed -= dt;
        if (elapsed <= 0.f || duration <= 0.f) {
            elapsed = 0.f;
            FinishBackward();
            return;
        }
        ApplyAt(elapsed / duration);
        return;
    }
    // Must precede the loop: subtracting a zero duration would never end an endless tween.
    if (duration <= 0.f) {
        FinishForward();
        return;
    }
    elapsed += dt;
    // One long frame can span several runs: with duration 1 and elapsed 2.5, an endless tween
    // counts two and continues at 0.5.
    while (elapsed >= duration) {
        if (loops >= 0 && loopsDone + 1 >= loops) {
            elapsed = duration;
            loopsDone = loops;
            FinishForward();
            return;
        }
        elapsed -= duration;
        ++loopsDone;
    }
    ApplyAt(elapsed / duration);
}

void Tweener::Complete() {
    // Completing during the delay still needs the start value, since a backwards or even yoyo
    // finish sets it.
    if (!started) {
        if (capture) capture();
        started = true;
    }
    if (backwards) {
        elapsed = 0.f;
        FinishBackward();
    } else {
        elapsed = duration;
        if (loops > 0) loopsDone = loops;
        FinishForward();
    }
}

void Tweener::Release() {
    capture = nullptr;
    apply = nullptr;
    applyEnd = nullptr;
    applyStart = nullptr;
    onComplete = nullptr;
    onRewind = nullptr;
}

}  // namespace engine
