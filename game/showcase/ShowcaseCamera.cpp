// Camera framing for the showcase's 3D windows.
#include "game/showcase/ShowcaseCamera.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// Each frame the camera is first resized and shifted so that the focus point shows in the middle
// of the main window, and only then are the pinned props slid across the floor to lie under
// windows of their own. The order matters, because the rays that place the props come from the
// camera as it was just framed. While the main window is missing or not yet drawn, neither step
// runs and everything stays where it was.
Vector2 Middle(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

}  // namespace

void ShowcaseCamera::LateUpdate() {
    engine::UIWidget* w = window.get();
    // before the first layout the windows have no place on screen yet
    if (!w || !w->wasDrawn()) return;
    Frame(w->screenRect());
    for (const Pin& pin : pins) Place(pin);
}

void ShowcaseCamera::Frame(const engine::Rect& r) {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam || !cam->orthographic || r.height < 2.f) return;
    // An orthographic size is half the height in view. With fit 7, a 720 pixel camera and a window
    // 360 pixels high this gives 7 * 720 / 720 = 7: the view spans 14 units, and the window, half
    // of it, spans 7. It is set before the shift because the conversions below depend on it.
    cam->orthographicSize = fit * (float)cam->pixelHeight() / (2.f * r.height);
    // Moving the camera by d shows at any screen point what was at (point - d)
    // before, so the world point now under the window's middle tells the shift.
    Vector3 s = cam->WorldToScreenPoint(focus);
    Vector2 m = Middle(r);
    Vector3 at = cam->ScreenToWorldPoint(s);
    // The focus point's own depth is kept, so both points lie at the same distance from the camera
    // and the shift runs parallel to the screen.
    Vector3 under = cam->ScreenToWorldPoint(Vector3(m.x, m.y, s.z));
    transform()->SetPosition(transform()->position() + (at - under));
}

void ShowcaseCamera::Place(const Pin& pin) {
    auto* cam = GetComponent<engine::Camera>();
    engine::GameObject* go = pin.object.get();
    engine::UIWidget* w = pin.window.get();
    if (!cam || !go || !w || !w->wasDrawn()) return;
    engine::Ray ray = cam->ScreenPointToRay(Middle(w->screenRect()));
    if (std::fabs(ray.direction.y) < 1e-4f) return;  // a level camera never meets the floor
    Vector3 p = go->transform()->position();
    // Solves origin.y + t * direction.y = p.y + height. From 10 units up with direction.y -0.5, a
    // prop at 0 and height 1 give t = (0 + 1 - 10) / -0.5 = 18.
    float t = (p.y + pin.height - ray.origin.y) / ray.direction.y;
    Vector3 hit = ray.GetPoint(t);
    // Only x and z come from the hit. Keeping the prop's own y stops it from climbing by `height`
    // every frame.
    go->transform()->SetPosition(Vector3(hit.x, p.y, hit.z));
}

void ShowcaseCamera::ReadFields(const engine::FieldReader& f) {
    const std::string owner = "ShowcaseCamera on '" + gameObject()->name() + "'";
    f.Read("focus", focus);
    // Written as a negated range so that a NaN fails it too.
    if (f.Read("fit", fit) && !(fit >= 1.f && fit <= 50.f)) {
        engine::Debug::LogWarning(owner + ": 'fit' " + std::to_string(fit) + " is outside 1..50; using 7");
        fit = 7.f;
    }
    if (!f.ReadRef("window", window))
        engine::Debug::LogWarning(owner + ": 'window' names no widget; the camera stays where the scene put it");
    pins.clear();
    if (!f.Has("pins")) return;
    if (!f.raw()["pins"].is_array()) {
        engine::Debug::LogWarning(owner + ": 'pins' should be a list; no props are placed");
        return;
    }
    for (const auto& j : f.raw()["pins"]) {
        Pin pin;
        engine::GameObject* obj = j.is_object() && j.contains("object") ? f.ResolveNode(j["object"]) : nullptr;
        engine::GameObject* win = j.is_object() && j.contains("window") ? f.ResolveNode(j["window"]) : nullptr;
        engine::UIWidget* widget = win ? win->GetComponent<engine::UIWidget>() : nullptr;
        if (!obj || !widget) {
            engine::Debug::LogWarning(owner + ": a pin needs an \"object\" and a \"window\" with a widget; " +
                                      j.dump() + " is left out");
            continue;
        }
        pin.object = obj;
        pin.window = widget;
        if (j.contains("height") && j["height"].is_number()) pin.height = j["height"].get<float>();
        pins.push_back(pin);
    }
}

}  // namespace game
