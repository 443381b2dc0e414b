// Pointer, touch and wheel state for the current frame. The back end queues
// raw events between frames; BeginFrame turns them into this frame's state.
// Screen positions are pixels with the origin at the bottom left.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};
    Vector2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Raw events from the back end (or the injector), applied at the next BeginFrame.
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(int button, bool down, Vector2 position);
    static void QueueWheel(Vector2 delta);
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);

    static void BeginFrame();
    static void Reset();
};

// Scripted gestures for tests and the autoplay bot: each call queues frames
// of raw events that play back one frame at a time.
class InputInjector {
public:
    // Press on this frame, release on the next, at one point (mouse).
    static void Tap(Vector2 position);
    // A one-finger touch tap.
    static void TouchTap(Vector2 position);
    // Press at `from`, move over `frames` frames to `to`, release.
    static void Drag(Vector2 from, Vector2 to, int frames, bool touch = false);
    // Two fingers around `center` going from `startDistance` to `endDistance` apart.
    static void Pinch(Vector2 center, float startDistance, float endDistance, int frames);
    static void Wheel(float delta);
    // Frames still queued.
    static int pendingFrames();
    static void Clear();
};

}  // namespace engine
