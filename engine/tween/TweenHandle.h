// What the tween functions return: a small shared handle with chainable
// settings. Keeping it is optional; the tween runs either way. An empty
// handle (a refused tween) accepts every call and does nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tweener> tweener) : t_(std::move(tweener)) {}

    // Settings; call them right after creating the tween.
    TweenHandle& SetEase(Ease ease);
    // Seconds of game time to wait before starting (and reading the start value).
    TweenHandle& SetDelay(float seconds);
    // Runs once each time the tween reaches its end playing forward (also on
    // Kill(true)); never for a tween whose owner was destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs when a backwards run reaches the start value.
    TweenHandle& OnRewind(std::function<void()> callback);
    // Total number of runs (-1 = forever); Yoyo runs every other one backwards.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);

    // Runs back to the start value from where it is now; also replays a
    // completed tween in reverse.
    TweenHandle& PlayBackwards();
    // Turns a backwards run round again towards the end value.
    TweenHandle& PlayForward();
    // Stops it; with `complete` it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false);

    bool IsPlaying() const { return t_ && t_->IsPlaying(); }
    bool IsComplete() const { return t_ && t_->state == Tweener::State::Completed; }
    bool valid() const { return t_ != nullptr; }
    explicit operator bool() const { return valid(); }

private:
    std::shared_ptr<Tweener> t_;
};

}  // namespace engine
