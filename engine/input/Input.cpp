// Input state machine and the gesture injector.
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

// Turns raw mouse, wheel and touch events into a state that stays the same for a whole frame. The
// Queue methods only store events; BeginFrame clears what lasted one frame and then passes the
// waiting events to Apply, so the getters show them from then on. InputInjector writes whole
// gestures into a script of future frames, and each BeginFrame plays one of them through the same
// path as queued input. Everything lives in the one State behind S(), which has no lock.
struct RawEvent {
    enum Kind { MouseMove, MouseButton, Wheel, TouchEvent } kind;
    int button = 0;  // or finger id
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    // For Wheel this is the scroll amount, not a place on the screen.
    Vector2 position{0.f};
};

struct State {
    Vector2 mouse{0.f};
    // buttons tells what is held now; down and up mark a change and last one frame.
    bool buttons[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    Vector2 wheel{0.f};
    std::vector<Touch> touches;
    std::vector<RawEvent> queued;
    std::deque<std::vector<RawEvent>> script;  // one entry per future frame
};

State& S() {
    static State s;
    return s;
}

void Apply(State& s, const RawEvent& e, std::vector<int>& touchedThisFrame) {
    switch (e.kind) {
        case RawEvent::MouseMove: s.mouse = e.position; break;
        case RawEvent::MouseButton:
            s.mouse = e.position;
            if (e.button < 0 || e.button > 2) break;
            // Only a change counts, so a repeated press sets nothing. A press and release in one
            // frame set both down and up and leave the button not held.
            if (e.down && !s.buttons[e.button]) s.down[e.button] = true;
            if (!e.down && s.buttons[e.button]) s.up[e.button] = true;
            s.buttons[e.button] = e.down;
            break;
        case RawEvent::Wheel: s.wheel += e.position; break;
        case RawEvent::TouchEvent: {
            auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.button; });
            if (e.phase == TouchPhase::Began) {
                // A finger id has at most one entry: a second Began restarts it instead of adding
                // another.
                if (it == s.touches.end()) {
                    s.touches.push_back({e.button, e.position, Vector2(0.f), TouchPhase::Began});
                } else {
                    it->position = e.position;
                    it->phase = TouchPhase::Began;
                }
            } else if (it != s.touches.end()) {
                // Several moves in one frame add up: from x 10 to 13 to 18 gives a delta of 3 + 5
                // = 8. Events for a finger that never began are ignored.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                if (e.phase == TouchPhase::Moved) {
                    // A finger that lands and moves in the same frame still reports Began, so
                    // readers do not miss the start.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                } else {
                    it->phase = e.phase;
                }
            }
            touchedThisFrame.push_back(e.button);
            break;
        }
    }
}

}  // namespace

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[b]; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }
int Input::touchCount() { return (int)S().touches.size(); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    // An index out of range gives a default Touch instead of failing.
    return i >= 0 && i < (int)t.size() ? t[i] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::QueueMouseMove(Vector2 p) { S().queued.push_back({RawEvent::MouseMove, 0, false, TouchPhase::Began, p}); }
void Input::QueueMouseButton(int b, bool down, Vector2 p) {
    S().queued.push_back({RawEvent::MouseButton, b, down, TouchPhase::Began, p});
}
void Input::QueueWheel(Vector2 d) { S().queued.push_back({RawEvent::Wheel, 0, false, TouchPhase::Began, d}); }
void Input::QueueTouch(int id, TouchPhase phase, Vector2 p) {
    S().queued.push_back({RawEvent::TouchEvent, id, false, phase, p});
}

// The order matters: ended touches are erased before the phases are reset, otherwise they would
// turn Stationary and stay in the list.
void Input::BeginFrame() {
    State& s = S();
    for (int i = 0; i < 3; ++i) s.down[i] = s.up[i] = false;
    s.wheel = Vector2(0.f);
    // touches that ended last frame are gone now
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // last frame's phases are over; a finger that moves again this frame says so below
    for (auto& t : s.touches) {
        t.deltaPosition = Vector2(0.f);
        t.phase = TouchPhase::Stationary;
    }
    std::vector<RawEvent> events;
    if (!s.script.empty()) {
        events = std::move(s.script.front());
        s.script.pop_front();
    }
    // Queued events come after the scripted ones, so where both move the mouse the queued position
    // wins.
    events.insert(events.end(), s.queued.begin(), s.queued.end());
    s.queued.clear();
    std::vector<int> touched;
    for (auto& e : events) Apply(s, e, touched);
}

// Also drops queued events and script frames not yet played.
void Input::Reset() { S() = State{}; }

// ---- injector ---------------------------------------------------------------

namespace {
// Gives the script frame at this index, adding empty frames up to it: index 3 in an empty script
// makes four.
std::vector<RawEvent>& Frame(size_t index) {
    auto& script = S().script;
    while (script.size() <= index) script.emplace_back();
    return script[index];
}
RawEvent Mouse(bool down, Vector2 p) { return {RawEvent::MouseButton, 0, down, TouchPhase::Began, p}; }
RawEvent Finger(int id, TouchPhase ph, Vector2 p) { return {RawEvent::TouchEvent, id, false, ph, p}; }
}  // namespace

void InputInjector::Tap(Vector2 p) {
    // Starting at the end of the script makes gestures play one after another. Press and release
    // get a frame each, so the button is seen held in between.
    size_t start = S().script.size();
    Frame(start).push_back(Mouse(true, p));
    Frame(start + 1).push_back(Mouse(false, p));
}

void InputInjector::TouchTap(Vector2 p) {
    size_t start = S().script.size();
    Frame(start).push_back(Finger(0, TouchPhase::Began, p));
    Frame(start + 1).push_back(Finger(0, TouchPhase::Ended, p));
}

// With frames = 4 and x from 0 to 100: press at 0, moves to 25, 50, 75 and 100, then release at
// 100, six script frames in all. A count below 1 is taken as 1.
void InputInjector::Drag(Vector2 from, Vector2 to, int frames, bool touch) {
    frames = std::max(frames, 1);
    size_t start = S().script.size();
    Frame(start).push_back(touch ? Finger(0, TouchPhase::Began, from) : Mouse(true, from));
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = from + (to - from) * ((float)i / frames);
        Frame(start + i).push_back(touch ? Finger(0, TouchPhase::Moved, p)
                                         : RawEvent{RawEvent::MouseMove, 0, false, TouchPhase::Began, p});
    }
    Frame(start + frames + 1).push_back(touch ? Finger(0, TouchPhase::Ended, to) : Mouse(false, to));
}

void InputInjector::Pinch(Vector2 c, float d0, float d1, int frames) {
    frames = std::max(frames, 1);
    size_t start = S().script.size();
    // The fingers lie level, half the distance to each side of the centre: centre x 100 and
    // distance 40 put them at 80 and 120.
    auto at = [&](float d, int finger) { return c + Vector2(finger == 0 ? -d / 2 : d / 2, 0.f); };
    Frame(start).push_back(Finger(0, TouchPhase::Began, at(d0, 0)));
    Frame(start).push_back(Finger(1, TouchPhase::Began, at(d0, 1)));
    for (int i = 1; i <= frames; ++i) {
        float d = d0 + (d1 - d0) * ((float)i / frames);
        Frame(start + i).push_back(Finger(0, TouchPhase::Moved, at(d, 0)));
        Frame(start + i).push_back(Finger(1, TouchPhase::Moved, at(d, 1)));
    }
    Frame(start + frames + 1).push_back(Finger(0, TouchPhase::Ended, at(d1, 0)));
    Frame(start + frames + 1).push_back(Finger(1, TouchPhase::Ended, at(d1, 1)));
}

void InputInjector::Wheel(float delta) {
    Frame(S().script.size()).push_back({RawEvent::Wheel, 0, false, TouchPhase::Began, Vector2(0.f, delta)});
}

int InputInjector::pendingFrames() { return (int)S().script.size(); }
// Only frames still to come are dropped; what was already applied stays in the state.
void InputInjector::Clear() { S().script.clear(); }

}  // namespace engine
