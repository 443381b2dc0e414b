// The manager of the 3D hospital scene, attached to the boot object by the
// loading view once "GameScene" has loaded: it creates the scene-level
// managers and starts the music.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ManagerObject.h"

namespace engine {
class Camera;
}

namespace game {

class GameManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "GameManager";

    static inline GameManager* instance = nullptr;
    // The scene's main camera, taken by InitManager.
    static inline engine::Ref<engine::Camera> SenceCamera;

    ~GameManager() override;

    void InitManager() override;
};

}  // namespace game
