// The player's pointer and touches: camera drag with a short glide, pinch and
// wheel zoom within fixed bounds, and taps on the hospital's objects, which
// go to the tapped object's ActionObject::OnHit.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ManagerObject.h"

namespace engine {
class Camera;
}

namespace game {

class PlayerInputManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "PlayerInputManager";
    static constexpr const char* kDisableInputView = "DisableInputView";
    // A press and release closer than this many pixels is a tap (no time limit).
    static constexpr float kTapDistance = 12.f;
    // A release this soon after the press, with the camera moved further than
    // kGlideMinMove world units, glides on; the glide lasts kGlideEnd - t seconds.
    static constexpr float kGlideMaxPress = 0.4f;
    static constexpr float kGlideMinMove = 1.f;
    static constexpr float kGlideEnd = 0.8f;
    // Share of the flick's speed (world units per second) carried into the glide.
    static constexpr float kGlideCarry = 0.25f;

    static inline PlayerInputManager* instance = nullptr;

    bool canMoveCamera = true;
    bool canHitObject3D = true;
    // The current press began over the 2D interface.
    bool beginHitOnUI = false;
    // World units per pixel per unit of zoom: 2 / screen height.
    float dragSpeed = 0.f;
    // Zoom change per pixel of pinch.
    float zoomFactory = 0.01f;
    float downTime = 0.f;
    // Orthographic size bounds, 4 (closest) to 15.
    float cameraMinScale = 4.f;
    float cameraMaxScale = 15.f;
    bool doubleTouch = false;
    // The camera's turn about the vertical axis, degrees, and its cosine and sine.
    float cameraYAxis = 45.f;
    engine::Vector2 cameraFactory{0.f};
    engine::Vector3 downCameraPos{0.f};
    engine::Vector3 downMousePos{0.f};
    engine::Vector3 doubleDownPos1{0.f};
    engine::Vector3 doubleDownPos2{0.f};
    // Camera x from -50 to 19 and z from -125 to -70, world units.
    engine::Vector4 moveBoundary{0.f};
    float rayLength = 100.f;
    // Layers a tap tries, in priority order.
    std::vector<std::string> rayMaskType;
    engine::Vector3 hitBeginPos{0.f};
    // The last ray hit; its pointers are good for the frame it was made in only.
    engine::RaycastHit hitResult;
    // When set, only this object answers taps.
    engine::Ref<engine::GameObject> appointObject;

    ~PlayerInputManager() override;

    void InitManager() override;
    void Update() override;

    void SetEnableMoveCamera(bool enabled) { canMoveCamera = enabled; }
    void SetEnableHitObject3D(bool enabled) { canHitObject3D = enabled; }
    void SetAppointObject(engine::GameObject* obj) { appointObject = obj; }
    void SetRayMaskType(std::vector<std::string> maskTypes) { rayMaskType = std::move(maskTypes); }

    // Glides the main camera over `time` seconds so that it looks at `target`.
    // Not held to the move boundary.
    static void LookAtPoint(engine::Vector3 target, float time);
    // false opens the invisible blocking view "DisableInputView"; true closes it.
    static void EnableInput(bool enable);

private:
    // The primary pointer this frame: the mouse, or the fingers on a touch screen.
    struct Pointer {
        bool pressed = false;
        bool held = false;
        bool released = false;
        engine::Vector2 position{0.f};
    };
    Pointer ReadPointer();

    void CameraStep(engine::Camera* cam, const Pointer& p);
    void PinchStep(engine::Camera* cam);
    void BeginPress(engine::Camera* cam, engine::Vector2 position);
    void ClampToBoundary(engine::Vector3& pos) const;
    void TapStep(engine::Camera* cam, const Pointer& p);
    void StopGlide();

    // A press is under way (one pointer source may report it a frame after the other).
    bool pointerDown_ = false;
    // The current press was kept from the world once (over the interface or
    // under a blocking view): it stays kept until it is released.
    bool pressBlocked_ = false;
    // The current press became a two-finger gesture: its release is no tap.
    bool pressPinched_ = false;
    // Screen height dragSpeed was worked out for; a resized window redoes it.
    int dragScreenHeight_ = 0;
    engine::TweenHandle glide_;
};

}  // namespace game
