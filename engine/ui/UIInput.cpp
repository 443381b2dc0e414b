// Pointer routing: presses, releases, clicks, hover, drags and the wheel.
#include "engine/ui/UIInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

// Routes the mouse and the tracked fingers to event receivers, keeping a UIPointer for each in one
// static State. ProcessFrame rebuilds the hit list, then runs touch or mouse handling, which turns
// input into Press, Move and Release. Press fixes the target for the whole gesture, so drags and
// the release go there even after the pointer leaves it. Notify hands an event to the receivers on
// an object; NotifyAndBubble repeats it for the enclosing scroll view.
struct State {
    UIPointer mouse;
    std::vector<UIPointer> touches;
    Ref<GameObject> hovered;
    const UIPointer* current = nullptr;
};

State& S() {
    static State s;
    return s;
}

bool Usable(GameObject* go) { return go && !go->IsDestroying() && go->activeInHierarchy(); }

template <class F>
void Notify(GameObject* go, const UIPointer* pointer, F&& fn) {
    if (!Usable(go)) return;
    // handlers may destroy or add components: take the list first
    std::vector<Ref<Component>> receivers;
    for (auto& c : go->components())
        if (dynamic_cast<UIEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    State& s = S();
    // Saved and restored because a handler may deliver another event, such as SendClick, and
    // currentTouch must name the outer pointer again afterwards.
    const UIPointer* previous = s.current;
    s.current = pointer;
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c || c->IsDestroying()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        fn(dynamic_cast<UIEventReceiver*>(c));
    }
    s.current = previous;
}

// The scroll view around an object (not on it: that one hears the event directly).
GameObject* ScrollViewAround(GameObject* go) {
    if (!go) return nullptr;
    for (GameObject* g = go->parent(); g; g = g->parent())
        if (auto* sv = g->GetComponent<UIScrollView>(); sv && sv->isActiveAndEnabled()) return g;
    return nullptr;
}

template <class F>
void NotifyAndBubble(GameObject* go, const UIPointer* pointer, F&& fn) {
    // Looked up before the first Notify, whose handlers may destroy go or move it; the Ref then
    // shows whether the scroll view itself survived.
    GameObject* sv = ScrollViewAround(go);
    Ref<GameObject> svRef(sv);
    Notify(go, pointer, fn);
    if (GameObject* g = svRef.get()) Notify(g, pointer, fn);
}

void Press(UIPointer& p) {
    GameObject* hit = UIInput::Raycast(p.position);
    p.isPressed = true;
    p.pressPosition = p.position;
    p.pressed = hit;
    p.dragStarted = false;
    p.clickValid = true;
    // Kept for the whole press, since isOverUI reports it rather than testing again; it can be
    // true with no target, when only a blocker was hit.
    p.pressStartedOverUI = UIInput::IsOverUI(p.position);
    if (hit) NotifyAndBubble(hit, &p, [](UIEventReceiver* r) { r->OnUIPress(true); });
}

void Move(UIPointer& p) {
    GameObject* target = p.pressed.get();
    if (!target) return;
    const float dist = glm::length(p.position - p.pressPosition);
    const float clickLimit = p.isTouch ? UIInput::touchClickThreshold : UIInput::mouseClickThreshold;
    const float dragLimit = p.isTouch ? UIInput::touchDragThreshold : UIInput::mouseDragThreshold;
    // Stays false until the next Press, so wandering off and coming back gives no click. With the
    // default mouse limits, a move of 6 pixels starts a drag (over 4) yet still allows a click
    // (not over 10).
    if (dist > clickLimit) p.clickValid = false;
    if (!p.dragStarted) {
        if (dist <= dragLimit) return;
        p.dragStarted = true;
        NotifyAndBubble(target, &p, [](UIEventReceiver* r) { r->OnUIDragStart(); });
        // the first drag carries everything since the press, so content stays under the finger
        Vector2 d = p.position - p.pressPosition;
        if ((target = p.pressed.get()))
            NotifyAndBubble(target, &p, [d](UIEventReceiver* r) { r->OnUIDrag(d); });
        return;
    }
    if (p.delta != Vector2(0.f)) {
        Vector2 d = p.delta;
        NotifyAndBubble(target, &p, [d](UIEventReceiver* r) { r->OnUIDrag(d); });
    }
}

// Sends drag end, then press false, then the click. isPressed drops first, so isDragging no longer
// counts this pointer in those handlers, while pressed is cleared last and pressedObject can still
// find it.
void Release(UIPointer& p, bool allowClick) {
    GameObject* target = p.pressed.get();
    p.isPressed = false;
    if (target) {
        Ref<GameObject> keep(target);
        if (p.dragStarted) NotifyAndBubble(target, &p, [](UIEventReceiver* r) { r->OnUIDragEnd(); });
        if ((target = keep.get())) NotifyAndBubble(target, &p, [](UIEventReceiver* r) { r->OnUIPress(false); });
        // The click needs a fresh Raycast to land on the pressed object, and unlike the other two
        // events it goes to that object alone, not to the scroll view.
        if ((target = keep.get()) && allowClick && p.clickValid && UIInput::Raycast(p.position) == target)
            Notify(target, &p, [](UIEventReceiver* r) { r->OnUIClick(); });
    }
    p.pressed.reset();
    p.dragStarted = false;
}

void SetHover(GameObject* go, const UIPointer* p) {
    State& s = S();
    GameObject* old = s.hovered.get();
    if (old == go) return;
    s.hovered = go;
    if (old) Notify(old, p, [](UIEventReceiver* r) { r->OnUIHover(false); });
    if (go) Notify(go, p, [](UIEventReceiver* r) { r->OnUIHover(true); });
}

void ProcessTouches(State& s) {
    const auto& touches = Input::touches();
    for (const Touch& t : touches) {
        auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const UIPointer& p) { return p.id == t.fingerId; });
        if (it == s.touches.end()) {
            UIPointer p;
            p.id = t.fingerId;
            p.isTouch = true;
            p.position = t.position;
            s.touches.push_back(p);
            it = s.touches.end() - 1;
        }
        UIPointer& p = *it;
        p.delta = t.position - p.position;
        p.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                if (p.isPressed) Release(p, false);
                Press(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p.isPressed) Move(p);
                break;
            case TouchPhase::Ended:
                if (p.isPressed) {
                    // The last movement is applied first, so it can still start a drag or rule out
                    // the click.
                    Move(p);
                    Release(p, true);
                }
                break;
            case TouchPhase::Canceled:
                if (p.isPressed) Release(p, false);
                break;
        }
    }
    // fingers that lifted (or vanished without an end) are forgotten
    std::erase_if(s.touches, [&](UIPointer& p) {
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.id; });
        bool gone = it == touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled;
        // An ended or canceled touch was already released above, so this serves a finger that
        // vanished: it gets its release but no click.
        if (gone && p.isPressed) Release(p, false);
        return gone;
    });
}

void ProcessMouse(State& s) {
    UIPointer& m = s.mouse;
    m.id = UIInput::kMouseId;
    m.isTouch = false;
    const Vector2 pos = Input::mousePosition();
    m.delta = pos - m.position;
    m.position = pos;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (down) {
        if (m.isPressed) Release(m, false);
        Press(m);
    }
    // The release frame is included so that its movement is judged before Release decides on the
    // click.
    if (m.isPressed && (Input::GetMouseButton(0) || up)) Move(m);
    if (up && m.isPressed) Release(m, true);
    if (!m.isPressed) SetHover(UIInput::Raycast(pos), &m);
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0.f) {
        if (GameObject* target = UIInput::Raycast(pos))
            NotifyAndBubble(target, &m, [wheel](UIEventReceiver* r) { r->OnUIScroll(wheel); });
    }
}

}  // namespace

// Relies on the list being topmost first: the first match wins. Blockers, whose object was never
// assigned, are passed over, so an object beneath one can still be hit.
GameObject* UIInput::Raycast(Vector2 point) {
    for (const UIHitEntry& e : UIHierarchy::hitList()) {
        if (!e.object.assigned()) continue;
        GameObject* go = e.object.get();
        if (!Usable(go)) continue;
        if (e.Contains(point)) return go;
    }
    return nullptr;
}

bool UIInput::IsOverUI(Vector2 point) {
    for (const UIHitEntry& e : UIHierarchy::hitList()) {
        if (e.object.assigned()) {
            if (Usable(e.object.get()) && e.Contains(point)) return true;
            continue;
        }
        UIWidget* w = e.blocker.get();
        if (!w || !w->hasGeometry() || e.alpha <= 0.001f || !Usable(w->gameObject())) continue;
        if (e.Contains(point)) return true;
    }
    return false;
}

// Fingers take precedence: while one is tracked the mouse is not consulted, so a single held
// finger that began off the interface gives false wherever it is now.
bool UIInput::isOverUI() {
    State& s = S();
    for (const UIPointer& p : s.touches)
        if (p.isPressed && p.pressStartedOverUI) return true;
    if (!s.touches.empty()) return false;
    if (s.mouse.isPressed) return s.mouse.pressStartedOverUI;
    return IsOverUI(Input::mousePosition());
}

GameObject* UIInput::hoveredObject() { return S().hovered.get(); }

GameObject* UIInput::pressedObject() {
    State& s = S();
    if (GameObject* g = s.mouse.pressed.get()) return g;
    for (const UIPointer& p : s.touches)
        if (GameObject* g = p.pressed.get()) return g;
    return nullptr;
}

const UIPointer* UIInput::currentTouch() { return S().current; }

bool UIInput::isDragging() {
    State& s = S();
    if (s.mouse.isPressed && s.mouse.dragStarted) return true;
    for (const UIPointer& p : s.touches)
        if (p.isPressed && p.dragStarted) return true;
    return false;
}

// Passes no pointer, so currentTouch is null during the click. It ignores eventsEnabled and skips
// the scroll view, but a null, inactive or dying object gets nothing.
void UIInput::SendClick(GameObject* go) {
    Notify(go, nullptr, [](UIEventReceiver* r) { r->OnUIClick(); });
}

// Rebuilding comes before the eventsEnabled test, so IsOverUI works from current areas even with
// routing off. Touch handling also runs while fingers are remembered after touchCount reaches
// zero, which lets ProcessTouches release those that vanished.
void UIInput::ProcessFrame() {
    UIHierarchy::BuildHitList();
    if (!eventsEnabled) return;
    State& s = S();
    // a touch screen also reports a mouse; while fingers are down the mouse is ignored
    if (Input::touchCount() > 0 || !s.touches.empty()) ProcessTouches(s);
    else ProcessMouse(s);
}

// Forgets held presses and hover without sending release or hover events, and turns routing back
// on; the thresholds keep their values.
void UIInput::Reset() {
    S() = State{};
    eventsEnabled = true;
}

}  // namespace engine
