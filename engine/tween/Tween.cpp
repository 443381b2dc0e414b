// The running tween list and the tween constructors.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Builds tweens and steps them from one process-wide list. The constructors come down to Start,
// which wraps a getter, a setter and a target in closures on a shared Tweener, lists it and
// returns a handle. Update advances a copy of the list and then drops whatever is no longer
// playing; a completed tween can be listed again through its handle. List and handles share
// ownership, so a tween runs on even when its handle is thrown away.
struct TweenList {
    std::vector<std::shared_ptr<Tweener>> items;
    bool updating = false;
};

// Never destroyed, so handles released during static teardown stay safe.
TweenList& List() {
    static TweenList* list = new TweenList;
    return *list;
}

void Push(const std::shared_ptr<Tweener>& tw) {
    // A tween listed twice would advance twice per frame. One replayed from its own completion
    // callback is still listed, so this returns early and the sweep in Update keeps it, since it
    // is Playing again.
    if (tw->inList) return;
    tw->inList = true;
    List().items.push_back(tw);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

float CheckDuration(float duration, const char* what) {
    // NaN and negative values fail the first test, infinity the second. The 0 returned for them
    // makes Advance finish on the first step after the delay.
    if (!(duration >= 0.f) || !std::isfinite(duration)) {
        Debug::LogWarning(std::string("Tween::") + what + ": duration must be 0 or more, not " +
                          std::to_string(duration) + "; finishing at once");
        return 0.f;
    }
    return duration;
}

// Binds a value type to the generic tween state: the start value lives in a
// shared cell that the closures read.
template <class T>
TweenHandle Start(const char* what, Object* owner, std::function<T()> getter, std::function<void(T)> setter, T to,
                  float duration) {
    if (!getter || !setter) {
        Debug::LogWarning(std::string("Tween::") + what + ": needs a getter and a setter; nothing tweened");
        return {};
    }
    auto tw = std::make_shared<Tweener>();
    // The cell holds the target only until capture runs; Advance and Complete both capture before
    // calling a closure that reads it.
    auto from = std::make_shared<T>(to);
    tw->capture = [getter = std::move(getter), from] { *from = getter(); };
    tw->apply = [setter, from, to](float t) { setter(Lerp(*from, to, t)); };
    // Sets the target itself, because a + (b - a) * 1 can miss b by a rounding error.
    tw->applyEnd = [setter, to] { setter(to); };
    // The setter may be moved only here, in the last closure that takes it; the two above need
    // their own copies.
    tw->applyStart = [setter = std::move(setter), from] { setter(*from); };
    tw->owner = owner;
    // A null owner and a destroyed one both read as null from the Ref. This flag tells them apart,
    // so OwnerLost does not stop a tween that never had an owner.
    tw->hasOwner = owner != nullptr;
    tw->duration = CheckDuration(duration, what);
    Push(tw);
    return TweenHandle(tw);
}

bool CheckTarget(Transform* target, const char* what) {
    if (target) return true;
    Debug::LogWarning(std::string("Tween::") + what + ": no target transform; nothing tweened");
    return false;
}

// Owner `o` counts as `target` itself or, for a GameObject, any of its components.
bool OwnedBy(Object* o, Object* target) {
    if (o == target) return true;
    auto* c = dynamic_cast<Component*>(o);
    // The match goes one way: a GameObject target catches tweens owned by its components, but a
    // component target does not catch those owned by its GameObject or by sibling components.
    return c && static_cast<Object*>(c->gameObject()) == target;
}

}  // namespace

void Tween::Enlist(const std::shared_ptr<Tweener>& tweener) { Push(tweener); }

// The target doubles as owner, so Update drops the tween once the target is destroyed, before a
// closure would go through the dead Ref.
TweenHandle Tween::Move(Transform* target, Vector3 to, float duration) {
    if (!CheckTarget(target, "Move")) return {};
    Ref<Transform> t(target);
    return Start<Vector3>("Move", target, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); },
                          to, duration);
}

TweenHandle Tween::MoveLocal(Transform* target, Vector3 to, float duration) {
    if (!CheckTarget(target, "MoveLocal")) return {};
    Ref<Transform> t(target);
    return Start<Vector3>(
        "MoveLocal", target, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, to,
        duration);
}

TweenHandle Tween::Scale(Transform* target, Vector3 to, float duration) {
    if (!CheckTarget(target, "Scale")) return {};
    Ref<Transform> t(target);
    return Start<Vector3>("Scale", target, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                          to, duration);
}

TweenHandle Tween::RotateLocal(Transform* target, Vector3 eulerTo, float duration, RotateMode mode) {
    if (!CheckTarget(target, "RotateLocal")) return {};
    Ref<Transform> t(target);
    // The start angles are shifted so each axis differs from the target by at
    // most 180 degrees in Fast mode; the end sets the given angles exactly.
    auto getter = [t, eulerTo, mode] {
        Vector3 from = t->localEulerAngles();
        if (mode == RotateMode::Fast) {
            for (int i = 0; i < 3; ++i) {
                // fmod keeps the sign of its first argument and stays within 360 either way, so
                // one correction is enough. From 350 to 10: d is -340, becomes 20, and the start
                // becomes -10, a turn of 20 degrees. From 0 to 720 d is 0, so nothing turns.
                float d = std::fmod(eulerTo[i] - from[i], 360.f);
                if (d > 180.f) d -= 360.f;
                // Exactly -180 becomes 180, so a half turn goes in the positive direction from
                // either side.
                if (d <= -180.f) d += 360.f;
                from[i] = eulerTo[i] - d;
            }
        }
        return from;
    };
    return Start<Vector3>("RotateLocal", target, getter, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, eulerTo,
                          duration);
}

TweenHandle Tween::To(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration) {
    return Start<float>("To", owner, std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tween::To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 to, float duration) {
    return Start<Vector3>("To", owner, std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tween::To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                      float duration) {
    return Start<Color>("To", owner, std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tween::FillAmount(Object* widget, std::function<float()> getter, std::function<void(float)> setter,
                              float to, float duration) {
    // Only the target is clamped. The start comes from the getter as it is, and OutBack can still
    // hand the setter values above 1 on the way to 1.
    return Start<float>("FillAmount", widget, std::move(getter), std::move(setter), math::Clamp01(to), duration);
}

TweenHandle Tween::Alpha(Object* widget, std::function<float()> getter, std::function<void(float)> setter, float to,
                         float duration) {
    return Start<float>("Alpha", widget, std::move(getter), std::move(setter), math::Clamp01(to), duration);
}

int Tween::KillAll(Object* target, bool complete) {
    if (!target) return 0;
    // Kill with complete runs callbacks that may start tweens and so grow the live list, which
    // would invalidate iterators into it.
    auto snapshot = List().items;
    int killed = 0;
    for (auto& tw : snapshot) {
        if (tw->state != Tweener::State::Playing || !tw->hasOwner) continue;
        Object* o = tw->owner.get();
        if (!o || !OwnedBy(o, target)) continue;
        // This changes the state only; the entry stays listed until the sweep of the next Update.
        TweenHandle(tw).Kill(complete);
        ++killed;
    }
    return killed;
}

void Tween::Reset() {
    auto& list = List();
    // The list is emptied before any closure is released, so a tween started by a destructor along
    // the way lands in the fresh list. Handles still held find the Killed state and cannot replay.
    auto items = std::move(list.items);
    list.items.clear();
    for (auto& tw : items) {
        tw->state = Tweener::State::Killed;
        tw->inList = false;
        tw->Release();
    }
}

int Tween::ActiveCount() {
    int n = 0;
    // Tweens whose owner is gone may still be listed; IsPlaying leaves them out.
    for (auto& tw : List().items) n += tw->IsPlaying() ? 1 : 0;
    return n;
}

void Tween::Update(float dt) {
    auto& list = List();
    if (list.updating) {
        Debug::LogWarning("Tween::Update called from inside a tween callback; ignored");
        return;
    }
    // Negative and NaN steps become 0. The pass still runs, so tweens without a delay capture
    // their start value and those of zero duration finish.
    if (!(dt > 0.f)) dt = 0.f;
    list.updating = true;
    // A snapshot: callbacks may start tweens (they run from next frame) or
    // kill others (they are skipped below and dropped afterwards).
    auto snapshot = list.items;
    for (auto& tw : snapshot) {
        if (tw->state != Tweener::State::Playing) continue;
        // Checked before Advance so that no closure or callback runs for a destroyed owner.
        // Release frees the captured data even if a handle keeps the state alive.
        if (tw->OwnerLost()) {
            tw->state = Tweener::State::Killed;
            tw->Release();
            continue;
        }
        tw->Advance(dt);
    }
    // Sweeping waits until the callbacks are done, so the final state decides. Clearing inList is
    // what lets Push accept a completed tween again.
    std::erase_if(list.items, [](const std::shared_ptr<Tweener>& tw) {
        if (tw->state == Tweener::State::Playing) return false;
        tw->inList = false;
        return true;
    });
    list.updating = false;
}

}  // namespace engine
