// The input manager's start values and the input blocker.
#include "game/core/PlayerInputManager.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/core/UIManager.h"

namespace game {

PlayerInputManager::~PlayerInputManager() {
    if (instance == this) instance = nullptr;
}

void PlayerInputManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    canMoveCamera = true;
    canHitObject3D = true;
    beginHitOnUI = false;
    dragSpeed = 2.f / (float)engine::Screen::height();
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

void PlayerInputManager::EnableInput(bool enable) {
    if (enable) UIManager::RemoveView(kDisableInputView);
    else UIManager::AddView(kDisableInputView);
}

}  // namespace game
