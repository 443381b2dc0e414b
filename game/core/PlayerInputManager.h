// The player's pointer and touches: camera drag, zoom and glide, and taps on
// the hospital's objects. Here: the settings, the switches and the input
// blocker; the per-frame camera and tap steps come with the camera work.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ManagerObject.h"

namespace game {

class PlayerInputManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "PlayerInputManager";
    static constexpr const char* kDisableInputView = "DisableInputView";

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
    engine::RaycastHit hitResult;
    // When set, only this object answers taps.
    engine::Ref<engine::GameObject> appointObject;

    ~PlayerInputManager() override;

    void InitManager() override;

    void SetEnableMoveCamera(bool enabled) { canMoveCamera = enabled; }
    void SetEnableHitObject3D(bool enabled) { canHitObject3D = enabled; }
    void SetAppointObject(engine::GameObject* obj) { appointObject = obj; }
    void SetRayMaskType(std::vector<std::string> maskTypes) { rayMaskType = std::move(maskTypes); }

    // false opens the invisible blocking view "DisableInputView"; true closes it.
    static void EnableInput(bool enable);
};

}  // namespace game
