// Handle calls forward to the shared tween state.
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace engine {

// Writes settings and direction into the Tweener state shared with the running list, whose next
// update acts on them. The play calls set the direction and enlist the tween again, while Kill
// only marks it and frees its closures, leaving removal to the list. A killed tween cannot be
// played again.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (t_) t_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (t_ && !t_->started) t_->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (t_ && t_->state != Tweener::State::Killed) t_->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnRewind(std::function<void()> callback) {
    if (t_ && t_->state != Tweener::State::Killed) t_->onRewind = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (t_) {
        t_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t_->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::PlayBackwards() {
    if (!t_ || t_->state == Tweener::State::Killed || t_->OwnerLost()) return *this;
    if (t_->state == Tweener::State::Completed) {
        if (t_->backwards) return *this;  // already back at the start
        t_->elapsed = t_->duration;
        // Completion leaves loopsDone at loops, one past the last run's index. With 3 yoyo runs it
        // goes from 3 to 2, an even index that ApplyAt does not reverse.
        if (t_->loops > 0) t_->loopsDone = t_->loops - 1;
    }
    t_->backwards = true;
    t_->state = Tweener::State::Playing;
    Tween::Enlist(t_);
    return *this;
}

TweenHandle& TweenHandle::PlayForward() {
    if (!t_ || t_->state == Tweener::State::Killed || t_->OwnerLost()) return *this;
    if (t_->state == Tweener::State::Completed) {
        if (!t_->backwards) return *this;  // already at the end
        t_->completeFired = false;         // a new run to the end
        t_->elapsed = 0.f;
        t_->loopsDone = 0;
    }
    t_->backwards = false;
    t_->state = Tweener::State::Playing;
    Tween::Enlist(t_);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (!t_ || t_->state != Tweener::State::Playing) return;
    // The callback may destroy or reassign this handle, so everything after it goes through the
    // local copy.
    auto keep = t_;
    if (complete && !keep->OwnerLost()) {
        keep->Complete();
        // the callback may have started this tween again
        if (keep->state == Tweener::State::Playing) return;
    }
    // Even after completing, the tween ends as Killed, not Completed, so it cannot be replayed.
    keep->state = Tweener::State::Killed;
    keep->Release();
}

}  // namespace engine
