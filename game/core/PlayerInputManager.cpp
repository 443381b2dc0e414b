// The input manager's per-frame work: which presses reach the world, the
// camera's drag, glide and zoom, taps by layer priority, and the input blocker.
#include "game/core/PlayerInputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIInput.h"
#include "game/core/ActionObject.h"
#include "game/core/UIManager.h"

namespace game {

namespace {

bool Ended(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

// The object's own ActionObject, or the nearest one above it (a collider may
// sit on a part of the model).
ActionObject* ActionOf(engine::GameObject* go) { return go ? go->GetComponentInParent<ActionObject>() : nullptr; }

bool IsOrUnder(engine::GameObject* go, engine::GameObject* ancestor) {
    for (engine::GameObject* g = go; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

}  // namespace

PlayerInputManager::~PlayerInputManager() {
    if (instance == this) instance = nullptr;
}

void PlayerInputManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    canMoveCamera = true;
    canHitObject3D = true;
    beginHitOnUI = false;
    dragScreenHeight_ = engine::Screen::height();
    dragSpeed = 2.f / (float)dragScreenHeight_;
    zoomFactory = 0.01f;
    downTime = engine::Time::time();
    cameraMinScale = 4.f;
    cameraMaxScale = 15.f;
    doubleTouch = false;
    cameraYAxis = 45.f;
    cameraFactory = engine::Vector2(0.70710677f, std::sin(45.f * 3.14159265358979f / 180.f));
    downCameraPos = engine::Vector3(0.f);
    downMousePos = engine::Vector3(0.f);
    doubleDownPos1 = engine::Vector3(0.f);
    doubleDownPos2 = engine::Vector3(0.f);
    moveBoundary = engine::Vector4(-50.f, 19.f, -125.f, -70.f);
    rayLength = 100.f;
    rayMaskType = {"Collect", "Pawn", "Build"};
    appointObject = nullptr;
}

PlayerInputManager::Pointer PlayerInputManager::ReadPointer() {
    Pointer p;
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    if (!touches.empty()) {
        // the press lasts from the first finger down to the last finger up
        const engine::Touch* lead = nullptr;
        for (const engine::Touch& t : touches) {
            if (t.phase == engine::TouchPhase::Began) p.pressed = true;
            if (!Ended(t)) {
                p.held = true;
                if (!lead) lead = &t;
            }
        }
        p.released = !p.held;
        p.position = (lead ? *lead : touches.front()).position;
    } else {
        p.pressed = engine::Input::GetMouseButtonDown(0);
        p.held = engine::Input::GetMouseButton(0);
        p.released = engine::Input::GetMouseButtonUp(0);
        p.position = engine::Input::mousePosition();
    }
    // A window reports a finger both as a touch and as an emulated mouse,
    // possibly a frame apart: one press, one release.
    if (p.pressed && pointerDown_) p.pressed = false;
    if (p.released && !pointerDown_ && !p.pressed) p.released = false;
    if (p.pressed) pointerDown_ = true;
    // the other source still holding after the press ended is no press
    if (!pointerDown_) p.held = false;
    // a press that vanished without a release (input reset) ends quietly
    if (p.released || (!p.held && !p.pressed)) pointerDown_ = false;
    return p;
}

void PlayerInputManager::Update() {
    if (instance != this) return;  // attached but never set up
    const Pointer p = ReadPointer();

    if (p.pressed) {
        beginHitOnUI = engine::UIInput::IsOverUI(p.position);
        pressBlocked_ = false;
        pressPinched_ = false;
    }
    if (engine::Input::touchCount() >= 2) pressPinched_ = true;
    const bool inPress = p.pressed || p.held || p.released;
    const bool blocked = beginHitOnUI || UIManager::GetViewCounts() > 0;
    // A press kept from the world once stays kept: when the view closes under
    // a finger still down, the drag must not jump nor the release tap.
    if (blocked && inPress) pressBlocked_ = true;

    if (!blocked && !pressBlocked_) {
        engine::Camera* cam = engine::Camera::main();
        if (cam) {
            if (canMoveCamera) CameraStep(cam, p);
            if (canHitObject3D) TapStep(cam, p);
        }
    }

    if (p.released) {
        beginHitOnUI = false;
        pressBlocked_ = false;
    }
}

// ---- camera -------------------------------------------------------------------

void PlayerInputManager::StopGlide() {
    if (glide_.valid()) glide_.Kill();
    glide_ = engine::TweenHandle();
}

void PlayerInputManager::BeginPress(engine::Camera* cam, engine::Vector2 position) {
    StopGlide();
    downTime = engine::Time::time();
    downCameraPos = cam->transform()->position();
    downMousePos = engine::Vector3(position, 0.f);
}

void PlayerInputManager::ClampToBoundary(engine::Vector3& pos) const {
    pos.x = std::clamp(pos.x, moveBoundary.x, moveBoundary.y);
    pos.z = std::clamp(pos.z, moveBoundary.z, moveBoundary.w);
}

void PlayerInputManager::CameraStep(engine::Camera* cam, const Pointer& p) {
    // the drag must follow the finger in a resized window too
    if (engine::Screen::height() != dragScreenHeight_) {
        dragScreenHeight_ = engine::Screen::height();
        dragSpeed = 2.f / (float)dragScreenHeight_;
    }

    if (engine::Input::touchCount() >= 2) {
        PinchStep(cam);
        return;
    }

    if (doubleTouch) {
        // back to one finger: it carries on as a new press from where it is
        doubleTouch = false;
        BeginPress(cam, p.position);
    }
    if (p.pressed) BeginPress(cam, p.position);

    const float wheel = engine::Input::mouseScrollDelta().y;
    // a wheel turned over a list of the interface scrolls the list, not the camera
    if (wheel != 0.f && !engine::UIInput::IsOverUI(engine::Input::mousePosition()))
        cam->orthographicSize = std::clamp(cam->orthographicSize - wheel, cameraMinScale, cameraMaxScale);

    engine::Transform* t = cam->transform();
    if (p.held && engine::Vector2(downMousePos) != p.position) {
        const float dx = downMousePos.x - p.position.x;
        const float dy = downMousePos.y - p.position.y;
        const float c = cameraFactory.x;
        const float s = cameraFactory.y;
        // screen right and up turned 45 degrees onto the floor
        const engine::Vector3 move(s * dy + c * dx, 0.f, c * dy - s * dx);
        engine::Vector3 pos = t->position() + move * dragSpeed * cam->orthographicSize;
        downMousePos = engine::Vector3(p.position, 0.f);
        ClampToBoundary(pos);
        t->SetPosition(pos);
    }

    if (p.released) {
        const float held = engine::Time::time() - downTime;
        const engine::Vector3 offset = t->position() - downCameraPos;
        if (held > 0.f && held < kGlideMaxPress && glm::length(offset) > kGlideMinMove) {
            engine::Vector3 target = t->position() + offset / held * kGlideCarry;
            ClampToBoundary(target);
            StopGlide();
            glide_ = engine::Tween::Move(t, target, kGlideEnd - held);
            glide_.SetEase(engine::Ease::OutExpo);
        }
    }
}

void PlayerInputManager::PinchStep(engine::Camera* cam) {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    const engine::Vector3 posA(a.position, 0.f);
    const engine::Vector3 posB(b.position, 0.f);
    if (!doubleTouch) {
        StopGlide();
        doubleDownPos1 = posA;
        doubleDownPos2 = posB;
        doubleTouch = true;
    }
    const bool moved = a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved;
    if (!moved) return;
    const float before = glm::distance(doubleDownPos1, doubleDownPos2);
    const float now = glm::distance(posA, posB);
    // spreading the fingers zooms in
    cam->orthographicSize =
        std::clamp(cam->orthographicSize + (before - now) * zoomFactory, cameraMinScale, cameraMaxScale);
    doubleDownPos1 = posA;
    doubleDownPos2 = posB;
}

void PlayerInputManager::LookAtPoint(engine::Vector3 target, float time) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Transform* t = cam->transform();
    const float h = t->position().y;
    // the point sits a little above the middle of the view, clear of the bottom menu
    const float k = cam->orthographicSize * (float)engine::Screen::height() / (float)engine::Screen::width() * 0.35f * 0.7f;
    // the 45 degree view looks at the floor this far ahead of the camera on x and z
    const float d = h / 1.414f;
    const engine::Vector3 to(target.x - d - k, h, target.z - d - k);
    PlayerInputManager* self = instance;
    if (self) self->StopGlide();
    engine::TweenHandle glide = engine::Tween::Move(t, to, time);
    if (self) self->glide_ = glide;
}

// ---- taps ---------------------------------------------------------------------

void PlayerInputManager::TapStep(engine::Camera* cam, const Pointer& p) {
    if (p.pressed) hitBeginPos = engine::Vector3(p.position, 0.f);
    if (!p.released || pressPinched_) return;
    if (glm::distance(engine::Vector2(hitBeginPos), p.position) >= kTapDistance) return;

    const engine::Ray ray = cam->ScreenPointToRay(p.position);
    engine::GameObject* appointed = appointObject.get();
    for (const std::string& layerName : rayMaskType) {
        const int layer = engine::LayerMask::NameToLayer(layerName);
        if (layer < 0) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray, hit, rayLength, 1 << layer)) continue;
        hitResult = hit;
        engine::GameObject* go = hit.gameObject();
        if (appointed) {
            if (!IsOrUnder(go, appointed)) continue;
            if (ActionObject* action = appointed->GetComponent<ActionObject>()) action->OnHit();
            return;
        }
        if (ActionObject* action = ActionOf(go)) {
            action->OnHit();
            return;
        }
    }
}

void PlayerInputManager::EnableInput(bool enable) {
    if (enable) UIManager::RemoveView(kDisableInputView);
    else UIManager::AddView(kDisableInputView);
}

}  // namespace game
