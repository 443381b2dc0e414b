// Pointer routing for the interface. Each frame the topmost hit area under a
// pointer (mouse or finger; by panel depth, then widget depth, then drawing
// order) takes the press; press, release, click (press and release on the same
// object without moving past a threshold), hover, drag and wheel events go to
// the receivers on that object, and drags and wheel also to the scroll view
// around it. The game asks IsOverUI before treating a tap as a tap on the hospital.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

// Components that react to the pointer implement this next to Behaviour.
class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    virtual void OnUIPress(bool pressed) { (void)pressed; }
    virtual void OnUIClick() {}
    virtual void OnUIHover(bool over) { (void)over; }
    virtual void OnUIDragStart() {}
    // Screen pixels moved since the last drag event.
    virtual void OnUIDrag(Vector2 delta) { (void)delta; }
    virtual void OnUIDragEnd() {}
    // Wheel steps; positive when the wheel turns away from the player.
    virtual void OnUIScroll(float delta) { (void)delta; }
};

struct UIPointer {
    int id = 0;  // UIInput::kMouseId or a finger id
    bool isTouch = false;
    Vector2 position{0.f};
    Vector2 delta{0.f};  // this frame
    Vector2 pressPosition{0.f};
    Ref<GameObject> pressed;
    bool isPressed = false;
    bool dragStarted = false;
    bool clickValid = false;
    bool pressStartedOverUI = false;
};

class UIInput {
public:
    static constexpr int kMouseId = -1;
    // Screen pixels a pointer may move before a press becomes a drag, and
    // before it no longer counts as a click (fingers wobble more than mice).
    static inline float mouseDragThreshold = 4.f;
    static inline float mouseClickThreshold = 10.f;
    static inline float touchDragThreshold = 20.f;
    static inline float touchClickThreshold = 40.f;

    // True when a hit area or a drawn widget that blocks the pointer is at the point.
    static bool IsOverUI(Vector2 screenPoint);
    // The pointer now: the mouse is over the interface, or a press (mouse or
    // finger) that is still down began over it.
    static bool isOverUI();
    // Topmost object with a hit area at the point, else null.
    static GameObject* Raycast(Vector2 screenPoint);

    static GameObject* hoveredObject();
    // What the mouse, or else the first finger, is pressing.
    static GameObject* pressedObject();
    // The pointer whose event is being delivered right now, else null.
    static const UIPointer* currentTouch();
    static bool isDragging();

    // Turns routing off (a cut-scene); IsOverUI still answers.
    static inline bool eventsEnabled = true;

    // Delivers a click to an object's receivers as if it had been tapped.
    static void SendClick(GameObject* go);

    // The per-frame routing (the frame loop's UI input phase).
    static void ProcessFrame();
    static void Reset();
};

}  // namespace engine
