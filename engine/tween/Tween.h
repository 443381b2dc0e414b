// Tweens: values driven from their current value to a target over game time
// (Time::deltaTime), with easing. Positions, rotations and scales of
// transforms, and any float, vector or colour through a getter and a setter
// (the interface uses these for fill amounts and alpha).
//
// Every tween has an owner object (the transform, or the object passed to
// To): when the owner is destroyed the tween stops silently, without calling
// anything. The start value is read when the tween begins, after its delay;
// the setter gets exactly the target at the end. The default ease is OutQuad.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

// How RotateLocal reaches its target angles.
enum class RotateMode {
    Fast,          // each axis the short way round (at most 180 degrees)
    FastBeyond360  // the angles as given: 0 -> 720 turns twice
};

class Tween {
public:
    // World position.
    static TweenHandle Move(Transform* target, Vector3 to, float duration);
    static TweenHandle MoveLocal(Transform* target, Vector3 to, float duration);
    // Local Euler angles in degrees.
    static TweenHandle RotateLocal(Transform* target, Vector3 eulerTo, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Local scale.
    static TweenHandle Scale(Transform* target, Vector3 to, float duration);

    // Any value. `owner` may be null for a tween that belongs to no object
    // (then nothing stops it early but Kill).
    static TweenHandle To(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration);
    static TweenHandle To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 to, float duration);
    static TweenHandle To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter,
                          Color to, float duration);

    // Interface helpers: a widget's fill amount (0..1) and alpha (0..1).
    static TweenHandle FillAmount(Object* widget, std::function<float()> getter, std::function<void(float)> setter,
                                  float to, float duration);
    static TweenHandle Alpha(Object* widget, std::function<float()> getter, std::function<void(float)> setter,
                             float to, float duration);

    // Kills every tween owned by `target` (or by one of its components when
    // it is a GameObject); returns how many.
    static int KillAll(Object* target, bool complete = false);
    // Kills every tween without callbacks (a fresh application, tests).
    static void Reset();
    // Tweens still running or waiting for their delay.
    static int ActiveCount();

    // The tween phase of the frame.
    static void Update(float dt);

private:
    friend class TweenHandle;
    // Puts a tween (back) on the running list.
    static void Enlist(const std::shared_ptr<Tweener>& tweener);
};

}  // namespace engine
